// FJsonValue: one value of a JSON document, and its six concrete kinds.
//
// Models the engine's JSON value classes: a value is held by a shared pointer
// and knows its EJson type; reading it as another kind gives the neutral
// result (empty string, 0, false, an empty array, a null object). Leaves out:
// the TryGet* conversions between kinds and value comparison.
#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"

class FJsonObject;

/** The kind of a JSON value. */
enum class EJson : uint8
{
	None,
	Null,
	String,
	Number,
	Boolean,
	Array,
	Object
};

class JSON_API FJsonValue
{
public:
	virtual ~FJsonValue() = default;

	/** The text of a string value; empty for other kinds. */
	virtual FString AsString() const { return FString(); }
	/** The number of a number value; 0 for other kinds. */
	virtual double AsNumber() const { return 0.0; }
	/** The flag of a boolean value; false for other kinds. */
	virtual bool AsBool() const { return false; }
	/** The elements of an array value; empty for other kinds. */
	virtual const TArray<TSharedPtr<FJsonValue>>& AsArray() const;
	/** The object of an object value; null for other kinds. */
	virtual const TSharedPtr<FJsonObject>& AsObject() const;

	bool IsNull() const { return Type == EJson::Null || Type == EJson::None; }

	EJson Type = EJson::None;

protected:
	FJsonValue() = default;
};

class JSON_API FJsonValueString : public FJsonValue
{
public:
	explicit FJsonValueString(const FString& InValue) : Value(InValue) { Type = EJson::String; }
	FString AsString() const override { return Value; }

private:
	FString Value;
};

class JSON_API FJsonValueNumber : public FJsonValue
{
public:
	explicit FJsonValueNumber(double InValue) : Value(InValue) { Type = EJson::Number; }
	double AsNumber() const override { return Value; }

private:
	double Value;
};

class JSON_API FJsonValueBoolean : public FJsonValue
{
public:
	explicit FJsonValueBoolean(bool InValue) : Value(InValue) { Type = EJson::Boolean; }
	bool AsBool() const override { return Value; }

private:
	bool Value;
};

class JSON_API FJsonValueNull : public FJsonValue
{
public:
	FJsonValueNull() { Type = EJson::Null; }
};

class JSON_API FJsonValueArray : public FJsonValue
{
public:
	explicit FJsonValueArray(const TArray<TSharedPtr<FJsonValue>>& InValue) : Value(InValue) { Type = EJson::Array; }
	const TArray<TSharedPtr<FJsonValue>>& AsArray() const override { return Value; }

private:
	TArray<TSharedPtr<FJsonValue>> Value;
};

class JSON_API FJsonValueObject : public FJsonValue
{
public:
	explicit FJsonValueObject(const TSharedPtr<FJsonObject>& InValue) : Value(InValue) { Type = EJson::Object; }
	const TSharedPtr<FJsonObject>& AsObject() const override { return Value; }

private:
	TSharedPtr<FJsonObject> Value;
};
