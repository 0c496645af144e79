/*
 * Checks hashing, byte-sized enums, optionals, function wrappers, shared pointers, memory calls
 * and small templates by comparing their results with fixed values. The tests share no mutable
 * state, since the counters and objects they use are locals, so they can run in any order. Where
 * ownership matters, a counter outside the object records copies or deletions and is read after a
 * scope closes. Calls that must stop the program run as death tests, which execute the statement
 * in a child process and match its error output.
 */
#include "HAL/UnrealMemory.h"
#include "Misc/Optional.h"
#include "Templates/EnumAsByte.h"
#include "Templates/Function.h"
#include "Templates/SharedPointer.h"
#include "Templates/Tuple.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include "TestParamNames.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <type_traits>

#include <cstdint>
#include <memory>

struct FHashCase
{
	// The 64-bit input; the test hashes it both as unsigned and, with the same bits, as signed.
	uint64 Value;
	uint32 Expected;
};

// Carries one input and its expected hash into the parameterised test below, which runs once for
// each listed case.
class TypeHashOfUInt64 : public testing::TestWithParam<FHashCase>
{
};

TEST_P(TypeHashOfUInt64, IsTheLowWordPlus23TimesTheHighWord)
{
	EXPECT_EQ(GetTypeHash(GetParam().Value), GetParam().Expected);
	// The signed overload must agree bit for bit, even for a value such as 0xFFFFFFFFFFFFFFFF,
	// which is -1 here.
	EXPECT_EQ(GetTypeHash(static_cast<int64>(GetParam().Value)), GetParam().Expected);
}

// The expected hash is low + 23 * high in 32 bits. For 0x300000007 that is 7 + 23 * 3 = 76. For
// 0x0000000AFFFFFFFF it is 0xFFFFFFFF + 230, which wraps to 229.
INSTANTIATE_TEST_SUITE_P(Cases, TypeHashOfUInt64,
						 testing::Values(FHashCase{0, 0}, FHashCase{5, 5}, FHashCase{0x100000000ull, 23},
										 FHashCase{0x300000007ull, 76},
										 // Wraps modulo 2^32.
										 FHashCase{0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFu + 0xFFFFFFFFu * 23u},
										 FHashCase{0x0000000AFFFFFFFFull, 0xFFFFFFFFu + 230u}),
						 [](const testing::TestParamInfo<FHashCase>& Info)
						 {
							 // "Value" plus at most 16 hex digits and the terminator takes 22
							 // characters, so the buffer holds the longest name. Test names must
							 // be unique within the suite, and the hex value keeps them so.
							 char Hex[24];
							 std::snprintf(Hex, sizeof(Hex), "Value%llX",
										   static_cast<unsigned long long>(Info.param.Value));
							 return std::string(Hex);
						 });

TEST(TypeHash, SmallIntegersHashToTheirSignExtendedValue)
{
	// Signed types widen with their sign, so -1 in 16 bits becomes 0xFFFFFFFF, while the same bits
	// as uint16 stay 0xFFFF two lines below.
	EXPECT_EQ(GetTypeHash(static_cast<int16>(-1)), 0xFFFFFFFFu);
	EXPECT_EQ(GetTypeHash(static_cast<int16>(-2)), 0xFFFFFFFEu);
	EXPECT_EQ(GetTypeHash(static_cast<uint16>(0xFFFF)), 0xFFFFu);
	EXPECT_EQ(GetTypeHash(static_cast<int8>(-1)), 0xFFFFFFFFu);
	EXPECT_EQ(GetTypeHash(static_cast<uint8>(200)), 200u);
	EXPECT_EQ(GetTypeHash(static_cast<int32>(-7)), static_cast<uint32>(-7));
	EXPECT_EQ(GetTypeHash(static_cast<uint32>(123456)), 123456u);
	// long long follows the 64-bit rule instead: low word 1 plus 23 times high word 1 gives 24.
	EXPECT_EQ(GetTypeHash(static_cast<long long>(0x100000001ll)), 24u);
}

TEST(TypeHash, EnumsFloatsAndPointers)
{
	// The signed underlying type matters: Minus must hash as int16 -1 does, sign-extended, and not
	// as 0xFFFF.
	enum class ESmall : int16
	{
		Minus = -1,
		Two = 2
	};
	EXPECT_EQ(GetTypeHash(ESmall::Minus), 0xFFFFFFFFu);
	EXPECT_EQ(GetTypeHash(ESmall::Two), 2u);
	// A float hashes to its bit pattern; 0x3F800000 is the IEEE 754 encoding of 1.0f.
	EXPECT_EQ(GetTypeHash(1.0f), 0x3F800000u);
	int32 A = 0;
	int32 B = 0;
	EXPECT_EQ(GetTypeHash(&A), GetTypeHash(&A));
	EXPECT_NE(GetTypeHash(&A), GetTypeHash(&B));
}

TEST(TypeHash, HashCombineDependsOnOrderAndOnBothInputs)
{
	EXPECT_NE(HashCombine(1, 2), HashCombine(2, 1));
	EXPECT_NE(HashCombine(1, 2), HashCombine(1, 3));
	EXPECT_NE(HashCombine(1, 2), HashCombine(0, 2));
	EXPECT_EQ(HashCombine(17, 42), HashCombine(17, 42));
	// A tuple's hash is a fold from seed 0: combine with the hash of 1, then combine that result
	// with the hash of 2. As combining depends on order, so does the tuple's hash.
	EXPECT_EQ(GetTypeHash(MakeTuple(1, 2)), HashCombine(HashCombine(0, 1), 2));
}

TEST(EnumAsByte, StoresOneByteAndTruncatesIntegers)
{
	enum EOld
	{
		EOld_A = 1,
		EOld_B = 2
	};
	static_assert(sizeof(TEnumAsByte<EOld>) == 1);
	// Only the low byte is kept: 0x102 is 258, and 258 - 256 leaves 2, the value of EOld_B.
	const TEnumAsByte<EOld> Truncated(0x102);
	EXPECT_EQ(Truncated.GetIntValue(), 2);
	EXPECT_EQ(Truncated.GetValue(), EOld_B);
	EXPECT_TRUE(Truncated == EOld_B);
	// Default construction gives zero, although EOld has no enumerator with that value.
	TEnumAsByte<EOld> Assigned;
	EXPECT_EQ(Assigned.GetIntValue(), 0);
	Assigned = EOld_A;
	const EOld Back = Assigned;
	EXPECT_EQ(Back, EOld_A);
	// The stored byte is unsigned, so -1 reads back as 255 and not as a negative number.
	EXPECT_EQ(TEnumAsByte<EOld>(-1).GetIntValue(), 255);
}

TEST(Optional, SetUnsetGetWithDefaultAndEquality)
{
	TOptional<int32> Value;
	EXPECT_FALSE(Value.IsSet());
	// The argument to Get is returned only while no value is set; after the assignment below the
	// same call gives 3.
	EXPECT_EQ(Value.Get(7), 7);
	EXPECT_EQ(Value.GetPtrOrNull(), nullptr);
	Value = 3;
	EXPECT_TRUE(Value.IsSet());
	EXPECT_EQ(Value.GetValue(), 3);
	EXPECT_EQ(Value.Get(7), 3);
	EXPECT_EQ(*Value, 3);
	EXPECT_TRUE(Value == TOptional<int32>(3));
	// A set optional differs from an unset one, while two unset ones compare equal, as the check
	// after Reset shows.
	EXPECT_FALSE(Value == TOptional<int32>());
	Value.Reset();
	EXPECT_TRUE(Value == TOptional<int32>(NullOpt));
	// Emplace returns the new value, and works on an optional that was just reset.
	EXPECT_EQ(Value.Emplace(9), 9);
}

TEST(OptionalDeathTest, ReadingAnUnsetValueStopsTheProgram)
{
	// The temporary is unset, so GetValue must abort with a message containing this text. The cast
	// to void discards the result that is never produced.
	EXPECT_DEATH((void)TOptional<int32>().GetValue(), "unset TOptional");
}

TEST(Function, TFunctionCopiesTUniqueFunctionHoldsMoveOnlyStateTFunctionRefRefers)
{
	int32 Calls = 0;
	TFunction<int32(int32)> Doubler = [&Calls](int32 Value)
	{
		++Calls;
		return Value * 2;
	};
	// The copy has its own functor, but both functors captured Calls by reference, so one call
	// through each brings the shared count to 2.
	const TFunction<int32(int32)> Copy = Doubler;
	EXPECT_EQ(Copy(4), 8);
	EXPECT_EQ(Doubler(1), 2);
	EXPECT_EQ(Calls, 2);
	EXPECT_TRUE(Doubler.IsSet());
	Doubler = nullptr;
	EXPECT_FALSE(Doubler.IsSet());
	// A null function pointer must yield an empty wrapper, not a bound one that would crash when
	// called.
	EXPECT_FALSE(TFunction<void()>(static_cast<void (*)()>(nullptr)).IsSet());

	// The lambda owns a unique_ptr and so can't be copied; only a wrapper that does not require
	// copying can hold it. Moving the wrapper must carry the pointer along and leave Owner empty.
	TUniqueFunction<int32()> Owner = [Held = std::make_unique<int32>(41)] { return *Held + 1; };
	TUniqueFunction<int32()> Moved = MoveTemp(Owner);
	EXPECT_FALSE(Owner.IsSet());
	EXPECT_EQ(Moved(), 42);

	// TFunctionRef does not own its callable, so the callable must outlive the call. The temporary
	// lambda below lives to the end of the full expression, which is long enough.
	auto Apply = [](TFunctionRef<int32(int32)> Function) { return Function(5); };
	EXPECT_EQ(Apply([](int32 Value) { return Value + 1; }), 6);
	// Copy still doubles 5 to 10 although Doubler was set to null above.
	EXPECT_EQ(Apply(Copy), 10);
}

namespace
{
// A callable that counts how many of its copies are alive, with Padding bytes
// of state besides, to be held in place (small) or on the heap (large).
template <SIZE_T Padding>
struct TCountedCallable
{
	// Construction and move both add one and destruction takes one away, so moved-from objects
	// count until they are destroyed. A temporary moved into a wrapper gives 1, then 2, then 1
	// again when the temporary dies.
	explicit TCountedCallable(int32& InLive, int32 InValue) : Live(&InLive), Value(InValue) { ++*Live; }
	TCountedCallable(TCountedCallable&& Other) noexcept : Live(Other.Live), Value(Other.Value) { ++*Live; }
	TCountedCallable(const TCountedCallable&) = delete;
	~TCountedCallable() { --*Live; }
	int32 operator()() const { return Value; }

	// Points at the test's counter, which must outlive the callables that refer to it.
	int32* Live;
	int32 Value;
	uint8 Bytes[Padding] = {};
};

// The fixture is empty; it exists so that the typed test runs once with a small callable and once
// with one whose padding alone fills InlineSize, making the whole object too big to fit.
template <typename T>
class FUniqueFunctionStorageTest : public testing::Test
{
};
using FSmallCallable = TCountedCallable<1>;
using FLargeCallable = TCountedCallable<TUniqueFunction<int32()>::InlineSize>;
using FCallableSizes = testing::Types<FSmallCallable, FLargeCallable>;
// Supplies readable suffixes for the two typed suites; the index that the framework passes is not
// needed.
struct FCallableSizeNames
{
	template <typename T>
	static std::string GetName(int)
	{
		return std::is_same_v<T, FSmallCallable> ? "HeldInPlace" : "HeldOnTheHeap";
	}
};
TYPED_TEST_SUITE(FUniqueFunctionStorageTest, FCallableSizes, FCallableSizeNames);
} // namespace

// Held in place or on the heap, a callable lives once: moves hand it on and
// empty their source, assignment and Reset destroy the one replaced.
TYPED_TEST(FUniqueFunctionStorageTest, MovesHandTheCallableOnAndEachIsDestroyedOnce)
{
	int32 Live = 0;
	{
		// The wrapper takes over the temporary, so one live object remains once this statement
		// ends.
		TUniqueFunction<int32()> First = TypeParam(Live, 7);
		EXPECT_EQ(Live, 1);
		TUniqueFunction<int32()> Second = MoveTemp(First);
		EXPECT_FALSE(First.IsSet());
		EXPECT_EQ(Second(), 7);
		EXPECT_EQ(Live, 1);

		TUniqueFunction<int32()> Third = TypeParam(Live, 9);
		// Two callables are alive before this line. The one returning 9 must be destroyed as the
		// one returning 7 moves in, which brings the count back to 1.
		Third = MoveTemp(Second);
		EXPECT_EQ(Live, 1) << "the callable assigned over is destroyed";
		EXPECT_EQ(Third(), 7);
		// The alias makes source and target the same object. An assignment that destroyed its
		// target before reading the source would lose the callable here.
		TUniqueFunction<int32()>& Self = Third;
		Third = MoveTemp(Self);
		EXPECT_EQ(Third(), 7) << "a move onto itself keeps the callable";

		std::deque<TUniqueFunction<int32()>> Queue;
		Queue.push_back(MoveTemp(Third));
		Queue.push_back(TypeParam(Live, 3));
		TUniqueFunction<int32()> Front = MoveTemp(Queue.front());
		Queue.pop_front();
		// Front took the callable returning 7 out of the queue, so popping its empty shell leaves
		// the one returning 3 at the front: 7 + 3 = 10.
		EXPECT_EQ(Front() + Queue.front()(), 10);
		EXPECT_EQ(Live, 2);
		Front.Reset();
		EXPECT_EQ(Live, 1);
	}
	// Leaving the scope destroys the last callable, still in the queue. A leak would leave a
	// positive count, a double destruction a negative one.
	EXPECT_EQ(Live, 0);
}

TEST(FunctionDeathTest, CallingAnEmptyFunctionStopsTheProgram)
{
	EXPECT_DEATH(TFunction<void()>()(), "unbound TFunction");
	EXPECT_DEATH(TUniqueFunction<void()>()(), "unbound TFunction");
}

namespace
{
// Deriving from TSharedFromThis lets a node produce a shared reference to itself from a plain
// pointer. The virtual destructor makes deletion through a base pointer valid for derived nodes.
struct FNode : TSharedFromThis<FNode>
{
	explicit FNode(int32 InValue) : Value(InValue) {}
	virtual ~FNode() = default;
	int32 Value;
};

struct FLeaf : FNode
{
	FLeaf() : FNode(7) {}
	// SharedThis keeps the derived type, where AsShared would give a reference to FNode. The
	// object must already be owned by a shared pointer when this is called.
	TSharedRef<FLeaf> Self() { return SharedThis(this); }
};
} // namespace

TEST(SharedPointer, CountsWeakExpiryAndConversions)
{
	TSharedRef<FNode> Ref = MakeShared<FNode>(3);
	EXPECT_EQ(Ref->Value, 3);
	EXPECT_TRUE(Ref.IsUnique());
	TSharedPtr<FNode> Ptr = Ref;
	EXPECT_EQ(Ref.GetSharedReferenceCount(), 2);
	// Taking a weak pointer does not raise the shared count; Pin makes a temporary shared pointer
	// to the same node.
	const TWeakPtr<FNode> Weak = Ptr;
	EXPECT_TRUE(Weak.IsValid());
	EXPECT_EQ(Weak.Pin().Get(), &Ref.Get());

	TSharedPtr<FNode> Empty;
	EXPECT_FALSE(Empty.IsValid());
	EXPECT_TRUE(Empty == nullptr);
	EXPECT_TRUE(Ptr == Ref.ToSharedPtr());

	// From here Ref is the one remaining owner.
	Ptr.Reset();
	{
		// A shared reference can't be null, so moving from Ref leaves it still owning the node.
		// That is why Weak stays valid after Moved goes out of scope.
		const TSharedRef<FNode> Moved = MoveTemp(Ref);
		EXPECT_TRUE(Weak.IsValid());
	}
	EXPECT_TRUE(Weak.IsValid());
	// Assigning a new node releases the last reference to the old one, and the weak pointer
	// expires with it.
	Ref = MakeShared<FNode>(4);
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_EQ(Weak.Pin(), nullptr);
}

TEST(SharedPointer, MakeShareableCustomDeletersSharedFromThisAndCasts)
{
	int32 Deleted = 0;
	{
		TSharedPtr<FNode> Owned = MakeShareable(new FNode(1),
												[&Deleted](FNode* Node)
												{
													++Deleted;
													delete Node;
												});
		// FromThis joins the ownership that Owned began, giving a count of 2 and not a second
		// independent count. Both end with the scope, and the deleter then runs once.
		TSharedRef<FNode> FromThis = Owned->AsShared();
		EXPECT_EQ(FromThis.GetSharedReferenceCount(), 2);
	}
	EXPECT_EQ(Deleted, 1);

	const TSharedRef<FLeaf> Leaf = MakeShareable(new FLeaf());
	// Leaf holds one reference and the temporary returned by Self holds the other.
	EXPECT_EQ(Leaf->Self().GetSharedReferenceCount(), 2);
	const TSharedRef<FNode> Base = Leaf;
	// A static cast makes no runtime type check; it is valid here because Base refers to an FLeaf.
	const TSharedRef<FLeaf> Back = StaticCastSharedRef<FLeaf>(Base);
	EXPECT_EQ(&Back.Get(), &Leaf.Get());
	EXPECT_FALSE(TSharedPtr<FNode>(MakeShareable<FNode>(nullptr)).IsValid());
}

TEST(Memory, ZeroCopyMoveCompareAndAllocation)
{
	uint8 Bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
	// Source and target overlap. The result is 1 2 1 2 3 4 7 8; a plain forward byte copy would
	// read bytes it had already overwritten and leave 2 at index 5 instead of 4.
	FMemory::Memmove(Bytes + 2, Bytes, 4);
	EXPECT_EQ(Bytes[2], 1);
	EXPECT_EQ(Bytes[5], 4);
	FMemory::Memzero(Bytes, 2);
	EXPECT_EQ(Bytes[0], 0);
	EXPECT_EQ(Bytes[1], 0);
	uint8 Copy[8] = {};
	FMemory::Memcpy(Copy, Bytes, sizeof(Bytes));
	EXPECT_EQ(FMemory::Memcmp(Copy, Bytes, sizeof(Bytes)), 0);
	Copy[7] = 99;
	// The arrays first differ at index 7, where 8 is less than 99, so the result is negative.
	EXPECT_LT(FMemory::Memcmp(Bytes, Copy, sizeof(Bytes)), 0);
	// A zero size makes the null pointer acceptable, and the pointer passed in is returned.
	EXPECT_EQ(FMemory::Memzero(nullptr, 0), nullptr);

	void* const Block = FMemory::Malloc(100, 64);
	ASSERT_NE(Block, nullptr);
	EXPECT_EQ(reinterpret_cast<UPTRINT>(Block) % 64, 0u);
	FMemory::Free(Block);

	uint8* Grown = static_cast<uint8*>(FMemory::MallocZeroed(4));
	Grown[3] = 42;
	// Growing may move the block, so the old pointer is replaced by the result. The first four
	// bytes are preserved; nothing is assumed about the new ones.
	Grown = static_cast<uint8*>(FMemory::Realloc(Grown, 4096));
	EXPECT_EQ(Grown[0], 0);
	EXPECT_EQ(Grown[3], 42);
	// Reallocating to size zero gives null, and Grown must not be used or freed after this.
	EXPECT_EQ(FMemory::Realloc(Grown, 0), nullptr);
}

TEST(UnrealTemplate, SwapArrayCountAndPairs)
{
	int32 A = 1;
	int32 B = 2;
	Swap(A, B);
	EXPECT_EQ(A, 2);
	EXPECT_EQ(B, 1);
	const int32 Table[] = {1, 2, 3, 4, 5};
	// The count is a constant expression, so a wrong result fails the build and not the test run.
	static_assert(UE_ARRAY_COUNT(Table) == 5);
	static_assert(ARRAY_COUNT(Table) == 5);

	TPair<int32, float> Pair(1, 2.f);
	// The names bind by reference, so writing to Key changes Pair itself.
	auto& [Key, Value] = Pair;
	Key = 5;
	EXPECT_EQ(Pair.Key, 5);
	EXPECT_EQ(Value, 2.f);
	EXPECT_EQ(Pair.Get<1>(), 2.f);
	const TTuple<int32, char, bool> Triple = MakeTuple(1, 'x', true);
	EXPECT_EQ(Triple.Get<1>(), 'x');
}
