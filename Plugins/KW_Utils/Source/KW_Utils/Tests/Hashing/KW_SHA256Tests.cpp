/*
 * Runs the SHA-256 hasher against OpenSSL, published digests and a hand-padded block. The
 * parameterised tests use the back end they are given, both for the one-shot KW_SHA256_HashBytes
 * and for the Init, Update, Final sequence, which must run in that order. Some tests write
 * LengthDigits directly after Init, to start from a chosen byte count without feeding that much
 * data. The last tests cover the length carry, the default back end and the hex text.
 */
#include "Hashing/KW_SHA256.h"

#include <gtest/gtest.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
std::string HexOf(const FKW_SHA256Digest& Digest)
{
	ANSICHAR Text[KW_SHA256_HexLength + 1];
	KW_ToHexLower(Digest, Text);
	return Text;
}

const uint8* BytesOf(const std::string& Text)
{
	return reinterpret_cast<const uint8*>(Text.data());
}

// Deterministic filler so that every length sees distinct, non-repeating bytes.
std::vector<uint8> PseudoRandomBytes(SIZE_T Size, uint32 Seed)
{
	std::vector<uint8> Bytes(Size);
	// The product wraps modulo 2^32. Adding 1 keeps seed 0 from giving state 0, which the shifts
	// and XORs below could not leave.
	uint32 X = Seed * 2654435761u + 1;
	for (uint8& Byte : Bytes)
	{
		X ^= X << 13;
		X ^= X >> 17;
		X ^= X << 5;
		Byte = uint8(X >> 24);
	}
	return Bytes;
}

FKW_SHA256Digest OpenSslDigest(const uint8* Data, SIZE_T Size)
{
	FKW_SHA256Digest Digest;
	SHA256(Data, Size, Digest.Bytes);
	return Digest;
}

struct FKnownVector
{
	const char* Name;
	std::string Message;
	const char* ExpectedHex;
};

// The published FIPS 180-4 example messages.
std::vector<FKnownVector> KnownVectors()
{
	return {
		{"Empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
		{"Abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
		{"448Bits", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
		 "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
		{"896Bits",
		 "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmn"
		 "hijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
		 "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
		{"MillionA", std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
	};
}

// Every test runs once per compression back end; one the CPU lacks is skipped.
class KW_SHA256BackendTest : public testing::TestWithParam<EKW_SHA256Backend>
{
protected:
	void SetUp() override
	{
		if (!KW_SHA256_IsBackendSupported(GetParam()))
		{
			// A skip in SetUp also keeps the test body from running, so the unsupported back end
			// is not called.
			GTEST_SKIP() << "This CPU does not support the back end.";
		}
	}

	FKW_SHA256Digest Hash(const uint8* Data, SIZE_T Size) const { return KW_SHA256_HashBytes(Data, Size, GetParam()); }

	FKW_SHA256Digest Hash(const std::vector<uint8>& Bytes) const { return Hash(Bytes.data(), Bytes.size()); }
};

TEST_P(KW_SHA256BackendTest, KnownVectorsGiveThePublishedDigests)
{
	for (const FKnownVector& Vector : KnownVectors())
	{
		SCOPED_TRACE(Vector.Name);
		EXPECT_EQ(HexOf(Hash(BytesOf(Vector.Message), Vector.Message.size())), Vector.ExpectedHex);
	}
}

TEST_P(KW_SHA256BackendTest, NullDataWithZeroSizeIsTheEmptyMessage)
{
	EXPECT_EQ(HexOf(Hash(nullptr, 0)), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

// Lengths around the points where the padding needs a second block, in the
// first block and in later ones.
TEST_P(KW_SHA256BackendTest, PaddingBoundariesMatchTheOracle)
{
	// The padding takes one byte of 0x80 and eight of length. With 55 bytes held, 55 + 1 + 8 fills
	// the block exactly; with 56 a second block is needed. The same step comes at 119 (64 + 55)
	// and 183 (128 + 55).
	for (const SIZE_T Size : {55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 183, 184, 191, 192, 193})
	{
		SCOPED_TRACE(Size);
		const std::vector<uint8> Bytes = PseudoRandomBytes(Size, uint32(Size));
		EXPECT_EQ(HexOf(Hash(Bytes)), HexOf(OpenSslDigest(Bytes.data(), Bytes.size())));
		const std::string Letters(Size, 'a');
		EXPECT_EQ(HexOf(Hash(BytesOf(Letters), Size)), HexOf(OpenSslDigest(BytesOf(Letters), Size)));
	}
}

// Every length up to a few blocks, read from an odd address as well as an
// aligned one, since whole blocks are compressed straight from the input.
TEST_P(KW_SHA256BackendTest, EveryShortLengthMatchesTheOracle)
{
	// The longest read from the odd address covers indexes 1 to 300, which these 302 bytes
	// contain.
	const std::vector<uint8> Pool = PseudoRandomBytes(301 + 1, 7);
	for (SIZE_T Size = 0; Size <= 300; ++Size)
	{
		SCOPED_TRACE(Size);
		EXPECT_EQ(Hash(Pool.data(), Size), OpenSslDigest(Pool.data(), Size));
		EXPECT_EQ(Hash(Pool.data() + 1, Size), OpenSslDigest(Pool.data() + 1, Size));
	}
}

TEST_P(KW_SHA256BackendTest, LargeInputsMatchTheOracle)
{
	// 65535 is the largest count that fits the lowest 16-bit length digit; 65539 carries, giving
	// digits 3 and 1. None of the sizes is a multiple of 64, so each leaves a partial block.
	for (const SIZE_T Size : {4096 + 17, 65536 - 1, 65536 + 3, 300007, 1048576 + 61})
	{
		SCOPED_TRACE(Size);
		const std::vector<uint8> Bytes = PseudoRandomBytes(Size, uint32(Size));
		EXPECT_EQ(Hash(Bytes), OpenSslDigest(Bytes.data(), Bytes.size()));
	}
}

// Feeding a message in pieces gives the one-shot digest, and the buffer holds
// exactly the bytes of the last partial block after each piece.
TEST_P(KW_SHA256BackendTest, PiecewiseFeedingMatchesOneShot)
{
	const std::vector<uint8> Bytes = PseudoRandomBytes(2000, 3);
	const FKW_SHA256Digest Expected = OpenSslDigest(Bytes.data(), Bytes.size());
	for (const SIZE_T Piece : {1, 3, 7, 55, 63, 64, 65, 127, 200, 1999})
	{
		SCOPED_TRACE(Piece);
		FKW_SHA256Hasher Hasher;
		KW_SHA256_Init(Hasher, GetParam());
		SIZE_T Fed = 0;
		while (Fed < Bytes.size())
		{
			const SIZE_T Size = std::min(Piece, Bytes.size() - Fed);
			KW_SHA256_Update(Hasher, Bytes.data() + Fed, Size);
			Fed += Size;
			// After one piece of 200 bytes, three blocks are complete and 200 % 64 = 8 bytes stay,
			// so Buffer must equal bytes 192 to 199.
			const SIZE_T Held = Fed % KW_SHA256_BlockSize;
			ASSERT_EQ(SIZE_T(Hasher.Buffer.Num()), Held);
			ASSERT_TRUE(std::equal(Hasher.Buffer.begin(), Hasher.Buffer.end(), Bytes.begin() + (Fed - Held)));
			// An empty update between pieces must change nothing; the next round's checks or the
			// final digest would show it.
			KW_SHA256_Update(Hasher, nullptr, 0);
		}
		EXPECT_EQ(KW_SHA256_Final(Hasher), Expected);
	}
}

TEST_P(KW_SHA256BackendTest, InitStartsAFreshMessageAfterUse)
{
	FKW_SHA256Hasher Hasher;
	KW_SHA256_Init(Hasher, GetParam());
	const std::string Noise = "left over from an earlier message";
	KW_SHA256_Update(Hasher, BytesOf(Noise), Noise.size());
	// The noise is 33 bytes, less than a block, so without a real reset it would still sit in the
	// buffer and the count.
	KW_SHA256_Init(Hasher, GetParam());
	KW_SHA256_Update(Hasher, BytesOf("abc"), 3);
	EXPECT_EQ(HexOf(KW_SHA256_Final(Hasher)), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// The length digits reach the padding in full: a hasher whose count has high
// digits set pads with that count, as a hand-padded block compressed with
// KW_SHA256_Transform shows.
TEST_P(KW_SHA256BackendTest, FinalPadsWithTheLengthFromAllFourDigits)
{
	FKW_SHA256Hasher Hasher;
	KW_SHA256_Init(Hasher, GetParam());
	// Lowest digit first: 0x1706 is the top 16 bits of the count. The buffer stays empty, so Final
	// has to place 0x80 at offset 0 even though the count is not a multiple of 64.
	const uint16 Digits[4] = {0x0001, 0x0302, 0x0504, 0x1706};
	std::copy(std::begin(Digits), std::end(Digits), Hasher.LengthDigits);
	const FKW_SHA256Digest Padded = KW_SHA256_Final(Hasher);

	// 0x1706050403020001 bytes is 0xB830282018100008 bits.
	uint8 Block[KW_SHA256_BlockSize] = {0x80};
	const uint8 BitCount[8] = {0xB8, 0x30, 0x28, 0x20, 0x18, 0x10, 0x00, 0x08};
	std::memcpy(Block + 56, BitCount, 8);
	FKW_SHA256Hasher ByHand;
	KW_SHA256_Init(ByHand, GetParam());
	KW_SHA256_Transform(ByHand, Block);
	FKW_SHA256Digest Expected;
	for (int32 Index = 0; Index < 32; ++Index)
	{
		// State words leave most significant byte first: index 5 is State[1] >> 16.
		Expected.Bytes[Index] = uint8(ByHand.State[Index / 4] >> (24 - 8 * (Index % 4)));
	}
	EXPECT_EQ(Padded, Expected);
}

INSTANTIATE_TEST_SUITE_P(Backends, KW_SHA256BackendTest,
						 testing::Values(EKW_SHA256Backend::Portable, EKW_SHA256Backend::ShaExtensions),
						 [](const testing::TestParamInfo<EKW_SHA256Backend>& Info)
						 { return Info.param == EKW_SHA256Backend::Portable ? "Portable" : "ShaExtensions"; });

TEST(KW_SHA256LengthTest, DigitsCarryOneIntoTheNext)
{
	struct FCase
	{
		uint16 Before[4];
		SIZE_T Added;
		uint16 After[4];
	};
	// 70000 is 65536 + 4464, hence digits 4464 and 1. In the fourth case 0x8000 + 0x18000 =
	// 0x20000 carries 2, and 0xFFFF + 2 = 0x10001 leaves 1 and carries 1 again. The last case
	// wraps past 2^64 to zero.
	const FCase Cases[] = {
		{{0, 0, 0, 0}, 70000, {4464, 1, 0, 0}},
		{{0xFFFF, 0, 0, 0}, 1, {0, 1, 0, 0}},
		{{0xFFFF, 0xFFFF, 0xFFFF, 0}, 1, {0, 0, 0, 1}},
		{{0x8000, 0xFFFF, 0, 0}, 0x18000, {0, 1, 1, 0}},
		{{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, 1, {0, 0, 0, 0}},
	};
	const std::vector<uint8> Bytes(0x18000, 0x5A);
	for (const FCase& Case : Cases)
	{
		FKW_SHA256Hasher Hasher;
		KW_SHA256_Init(Hasher, EKW_SHA256Backend::Portable);
		// Set after Init, which would otherwise clear the starting digits.
		std::copy(std::begin(Case.Before), std::end(Case.Before), Hasher.LengthDigits);
		KW_SHA256_Update(Hasher, Bytes.data(), Case.Added);
		for (int32 Digit = 0; Digit < 4; ++Digit)
		{
			EXPECT_EQ(Hasher.LengthDigits[Digit], Case.After[Digit])
				<< "digit " << Digit << " after adding " << Case.Added;
		}
	}
}

TEST(KW_SHA256LengthTest, DefaultBackendIsSupported)
{
	EXPECT_TRUE(KW_SHA256_IsBackendSupported(KW_SHA256_GetDefaultBackend()));
	EXPECT_TRUE(KW_SHA256_IsBackendSupported(EKW_SHA256Backend::Portable));
}

TEST(KW_SHA256HexTest, WritesTwoLowerCaseDigitsPerByteWithLeadingZeros)
{
	FKW_SHA256Digest Digest;
	const uint8 Leading[] = {0x00, 0x01, 0x0a, 0x0f, 0x10, 0x9f, 0xa0, 0xff, 0xc3};
	std::memcpy(Digest.Bytes, Leading, sizeof(Leading));
	Digest.Bytes[31] = 0xbe;
	ANSICHAR Text[KW_SHA256_HexLength + 1];
	// Filled with X so that the terminating NUL has to come from KW_ToHexLower.
	std::memset(Text, 'X', sizeof(Text));
	KW_ToHexLower(Digest, Text);
	// Nine leading bytes give 18 digits, bytes 9 to 30 give 44 zeros and the last byte gives be,
	// 64 in all.
	EXPECT_EQ(std::string(Text), "00010a0f109fa0ffc3" + std::string(44, '0') + "be");
	EXPECT_EQ(Text[KW_SHA256_HexLength], '\0');
}
} // namespace
