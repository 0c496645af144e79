// The DECLARE_*DELEGATE* macros: each names a delegate type for one
// signature. Parameter names are not part of a native signature.
#pragma once

// Turns a short declaration into a `using` alias for a delegate template instantiated on a
// function type, with zero to nine parameter types. The single-binding forms name TDelegate and
// may choose a return type; the multicast, TS and event forms name TMulticastDelegate and fix the
// return type to void. A macro takes a set number of arguments, so each parameter count has its
// own group of five macros, told apart by the name suffix. The result is purely a compile-time
// name: no object, storage or new class comes from it, and the template must already be declared
// where a macro is used.
#define DECLARE_DELEGATE(DelegateName) using DelegateName = TDelegate<void()>;
// The return type comes first and the alias name second, unlike the void form:
// DECLARE_DELEGATE_RetVal(bool, FCanClose) becomes `using FCanClose = TDelegate<bool()>;`.
#define DECLARE_DELEGATE_RetVal(ReturnValueType, DelegateName) using DelegateName = TDelegate<ReturnValueType()>;
// The signature is fixed to void, and no multicast form in this header accepts a return type.
#define DECLARE_MULTICAST_DELEGATE(DelegateName) using DelegateName = TMulticastDelegate<void()>;
// Expands to the same text as DECLARE_MULTICAST_DELEGATE, so the two aliases are one type to the
// compiler. Functions overloaded on them would be redefinitions of each other.
#define DECLARE_TS_MULTICAST_DELEGATE(DelegateName) using DelegateName = TMulticastDelegate<void()>;
// OwningType does not appear in the expansion, so the alias is the same type whichever class is
// named. Access to the event's name follows the public or private section where the macro is
// placed.
#define DECLARE_EVENT(OwningType, EventName) using EventName = TMulticastDelegate<void()>;

// The type is pasted in as written, so `const FString&` stays a reference: TDelegate<void(const
// FString&)>. A const on a by-value type is dropped by the language, which makes `const int32` and
// `int32` give the same delegate type.
#define DECLARE_DELEGATE_OneParam(DelegateName, Param1Type) using DelegateName = TDelegate<void(Param1Type)>;
// The backslash joins the next line to the definition and must stay the last character on its
// line; without it the `using` line would be compiled as ordinary code, with the macro's parameter
// names as unknown types.
#define DECLARE_DELEGATE_RetVal_OneParam(ReturnValueType, DelegateName, Param1Type)                                    \
	using DelegateName = TDelegate<ReturnValueType(Param1Type)>;
// The preprocessor splits arguments at commas even inside angle brackets. Passing TMap<FName,
// int32> here counts as two types, giving three arguments to a two-parameter macro, which is an
// error. Give such a type its own alias first and pass that.
#define DECLARE_MULTICAST_DELEGATE_OneParam(DelegateName, Param1Type)                                                  \
	using DelegateName = TMulticastDelegate<void(Param1Type)>;
#define DECLARE_TS_MULTICAST_DELEGATE_OneParam(DelegateName, Param1Type)                                               \
	using DelegateName = TMulticastDelegate<void(Param1Type)>;
// The event forms take the owner first, then the alias name, then the types. The name is therefore
// the second argument here but the first in the multicast form.
#define DECLARE_EVENT_OneParam(OwningType, EventName, Param1Type)                                                      \
	using EventName = TMulticastDelegate<void(Param1Type)>;

// Order is part of the type: (int32, float) and (float, int32) give two unrelated delegate types.
#define DECLARE_DELEGATE_TwoParams(DelegateName, Param1Type, Param2Type)                                               \
	using DelegateName = TDelegate<void(Param1Type, Param2Type)>;
// For example, (bool, FFilter, int32, float) becomes `using FFilter = TDelegate<bool(int32,
// float)>;`.
#define DECLARE_DELEGATE_RetVal_TwoParams(ReturnValueType, DelegateName, Param1Type, Param2Type)                       \
	using DelegateName = TDelegate<ReturnValueType(Param1Type, Param2Type)>;
// The suffix has to agree with the number of types passed. Macros cannot be overloaded, so a
// mismatch is a preprocessor error rather than a choice of another form.
#define DECLARE_MULTICAST_DELEGATE_TwoParams(DelegateName, Param1Type, Param2Type)                                     \
	using DelegateName = TMulticastDelegate<void(Param1Type, Param2Type)>;
#define DECLARE_TS_MULTICAST_DELEGATE_TwoParams(DelegateName, Param1Type, Param2Type)                                  \
	using DelegateName = TMulticastDelegate<void(Param1Type, Param2Type)>;
// The expansion already ends in a semicolon. One written after the macro call adds just an empty
// declaration, which is legal at namespace and class scope.
#define DECLARE_EVENT_TwoParams(OwningType, EventName, Param1Type, Param2Type)                                         \
	using EventName = TMulticastDelegate<void(Param1Type, Param2Type)>;

// An argument such as `int32 Count` also compiles, since a function type may name its parameters,
// but the name is discarded and the type equals the one made from plain `int32`.
#define DECLARE_DELEGATE_ThreeParams(DelegateName, Param1Type, Param2Type, Param3Type)                                 \
	using DelegateName = TDelegate<void(Param1Type, Param2Type, Param3Type)>;
// Passing void as ReturnValueType gives the same type as DECLARE_DELEGATE_ThreeParams with the
// same parameter types.
#define DECLARE_DELEGATE_RetVal_ThreeParams(ReturnValueType, DelegateName, Param1Type, Param2Type, Param3Type)         \
	using DelegateName = TDelegate<ReturnValueType(Param1Type, Param2Type, Param3Type)>;
// Because the result is an alias, it cannot be forward-declared with `class DelegateName;`. That
// would introduce a different entity under the same name and clash with the `using`.
#define DECLARE_MULTICAST_DELEGATE_ThreeParams(DelegateName, Param1Type, Param2Type, Param3Type)                       \
	using DelegateName = TMulticastDelegate<void(Param1Type, Param2Type, Param3Type)>;
#define DECLARE_TS_MULTICAST_DELEGATE_ThreeParams(DelegateName, Param1Type, Param2Type, Param3Type)                    \
	using DelegateName = TMulticastDelegate<void(Param1Type, Param2Type, Param3Type)>;
#define DECLARE_EVENT_ThreeParams(OwningType, EventName, Param1Type, Param2Type, Param3Type)                           \
	using EventName = TMulticastDelegate<void(Param1Type, Param2Type, Param3Type)>;

// A default argument such as `int32 Count = 0` is rejected, because a function type used as a
// template argument cannot carry defaults.
#define DECLARE_DELEGATE_FourParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type)                      \
	using DelegateName = TDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type)>;
// The parameter list itself spans two lines here. Lines are joined before comments are removed, so
// a `//` comment inside the definition would swallow the rest of the macro.
#define DECLARE_DELEGATE_RetVal_FourParams(ReturnValueType, DelegateName, Param1Type, Param2Type, Param3Type,          \
										   Param4Type)                                                                 \
	using DelegateName = TDelegate<ReturnValueType(Param1Type, Param2Type, Param3Type, Param4Type)>;
// Naming the alias does not instantiate TMulticastDelegate, and a function type may mention an
// incomplete class. Forward declarations of the parameter classes are therefore enough at this
// point; full definitions are needed later, where calls pass them by value.
#define DECLARE_MULTICAST_DELEGATE_FourParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type)            \
	using DelegateName = TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type)>;
#define DECLARE_TS_MULTICAST_DELEGATE_FourParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type)         \
	using DelegateName = TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type)>;
// Repeating the same declaration at namespace scope is legal if the types match, but inside a
// class a second alias of the same name is an error.
#define DECLARE_EVENT_FourParams(OwningType, EventName, Param1Type, Param2Type, Param3Type, Param4Type)                \
	using EventName = TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type)>;

#define DECLARE_DELEGATE_FiveParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)          \
	using DelegateName = TDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)>;
// With five types this takes seven arguments: return type, alias name, then Param1Type to
// Param5Type in call order.
#define DECLARE_DELEGATE_RetVal_FiveParams(ReturnValueType, DelegateName, Param1Type, Param2Type, Param3Type,          \
										   Param4Type, Param5Type)                                                     \
	using DelegateName = TDelegate<ReturnValueType(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)>;
// Two aliases declared with the same five types are interchangeable, so a differing DelegateName
// gives no type checking between them.
#define DECLARE_MULTICAST_DELEGATE_FiveParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type,            \
											  Param5Type)                                                              \
	using DelegateName = TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)>;
#define DECLARE_TS_MULTICAST_DELEGATE_FiveParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type,         \
												 Param5Type)                                                           \
	using DelegateName = TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)>;
#define DECLARE_EVENT_FiveParams(OwningType, EventName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)    \
	using EventName = TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)>;

// A misspelled ParamNType in a macro body is not caught at the definition. It is left unreplaced
// and shows up as an undeclared name only when the macro is used, so a changed form needs a use to
// test it.
#define DECLARE_DELEGATE_SixParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type,           \
								   Param6Type)                                                                         \
	using DelegateName = TDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type)>;
#define DECLARE_DELEGATE_RetVal_SixParams(ReturnValueType, DelegateName, Param1Type, Param2Type, Param3Type,           \
										  Param4Type, Param5Type, Param6Type)                                          \
	using DelegateName =                                                                                               \
		TDelegate<ReturnValueType(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type)>;
// The list of types appears twice, as macro parameters and inside the function type. Both must
// keep the same order, or the delegate's signature would silently differ from what the caller
// wrote.
#define DECLARE_MULTICAST_DELEGATE_SixParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, \
											 Param6Type)                                                               \
	using DelegateName =                                                                                               \
		TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type)>;
#define DECLARE_TS_MULTICAST_DELEGATE_SixParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type,          \
												Param5Type, Param6Type)                                                \
	using DelegateName =                                                                                               \
		TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type)>;
#define DECLARE_EVENT_SixParams(OwningType, EventName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type,     \
								Param6Type)                                                                            \
	using EventName = TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type)>;

// Inside a class template the types may depend on its template parameters; the alias needs no
// `typename`, as TDelegate<...> is named directly.
#define DECLARE_DELEGATE_SevenParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type,         \
									 Param6Type, Param7Type)                                                           \
	using DelegateName =                                                                                               \
		TDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type)>;
#define DECLARE_DELEGATE_RetVal_SevenParams(ReturnValueType, DelegateName, Param1Type, Param2Type, Param3Type,         \
											Param4Type, Param5Type, Param6Type, Param7Type)                            \
	using DelegateName = TDelegate<ReturnValueType(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type,         \
												   Param6Type, Param7Type)>;
#define DECLARE_MULTICAST_DELEGATE_SevenParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type,           \
											   Param5Type, Param6Type, Param7Type)                                     \
	using DelegateName =                                                                                               \
		TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type)>;
// Must stay in step with DECLARE_MULTICAST_DELEGATE_SevenParams if the two are to remain the same
// type for equal arguments.
#define DECLARE_TS_MULTICAST_DELEGATE_SevenParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type,        \
												  Param5Type, Param6Type, Param7Type)                                  \
	using DelegateName =                                                                                               \
		TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type)>;
#define DECLARE_EVENT_SevenParams(OwningType, EventName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type,   \
								  Param6Type, Param7Type)                                                              \
	using EventName =                                                                                                  \
		TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type, Param7Type)>;

// Macros ignore namespaces and classes, but the alias obeys them: it belongs to the scope where
// the macro is written, so code outside a class must qualify it with the class name.
#define DECLARE_DELEGATE_EightParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type,         \
									 Param6Type, Param7Type, Param8Type)                                               \
	using DelegateName = TDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type,        \
										Param7Type, Param8Type)>;
#define DECLARE_DELEGATE_RetVal_EightParams(ReturnValueType, DelegateName, Param1Type, Param2Type, Param3Type,         \
											Param4Type, Param5Type, Param6Type, Param7Type, Param8Type)                \
	using DelegateName = TDelegate<ReturnValueType(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type,         \
												   Param6Type, Param7Type, Param8Type)>;
#define DECLARE_MULTICAST_DELEGATE_EightParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type,           \
											   Param5Type, Param6Type, Param7Type, Param8Type)                         \
	using DelegateName = TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type,           \
												 Param6Type, Param7Type, Param8Type)>;
#define DECLARE_TS_MULTICAST_DELEGATE_EightParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type,        \
												  Param5Type, Param6Type, Param7Type, Param8Type)                      \
	using DelegateName = TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type,           \
												 Param6Type, Param7Type, Param8Type)>;
#define DECLARE_EVENT_EightParams(OwningType, EventName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type,   \
								  Param6Type, Param7Type, Param8Type)                                                  \
	using EventName = TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type,  \
											  Param7Type, Param8Type)>;

// Nine is the highest count in this header. A signature needing more values can group some in a
// struct and use a form with fewer parameters.
#define DECLARE_DELEGATE_NineParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type,          \
									Param6Type, Param7Type, Param8Type, Param9Type)                                    \
	using DelegateName = TDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type,        \
										Param7Type, Param8Type, Param9Type)>;
// Eleven arguments in all: the return type, the name and nine types.
#define DECLARE_DELEGATE_RetVal_NineParams(ReturnValueType, DelegateName, Param1Type, Param2Type, Param3Type,          \
										   Param4Type, Param5Type, Param6Type, Param7Type, Param8Type, Param9Type)     \
	using DelegateName = TDelegate<ReturnValueType(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type,         \
												   Param6Type, Param7Type, Param8Type, Param9Type)>;
#define DECLARE_MULTICAST_DELEGATE_NineParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type,            \
											  Param5Type, Param6Type, Param7Type, Param8Type, Param9Type)              \
	using DelegateName = TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type,           \
												 Param6Type, Param7Type, Param8Type, Param9Type)>;
#define DECLARE_TS_MULTICAST_DELEGATE_NineParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type,         \
												 Param5Type, Param6Type, Param7Type, Param8Type, Param9Type)           \
	using DelegateName = TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type,           \
												 Param6Type, Param7Type, Param8Type, Param9Type)>;
// Also eleven arguments, but the first is the owner rather than a return type; the signature
// returns void like the other multicast forms.
#define DECLARE_EVENT_NineParams(OwningType, EventName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type,    \
								 Param6Type, Param7Type, Param8Type, Param9Type)                                       \
	using EventName = TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type,  \
											  Param7Type, Param8Type, Param9Type)>;
