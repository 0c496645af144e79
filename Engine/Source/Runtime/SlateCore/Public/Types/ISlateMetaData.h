// ISlateMetaData: data of any kind attached to a widget (navigation rules,
// tags for tools), found by its type. A metadata type names itself with
// SLATE_METADATA_TYPE(ThisType, ParentType).
#pragma once

#include "CoreMinimal.h"

// Lets code ask an object for its type by name, without compiler RTTI. IsOfType takes the
// asked-for type's static name and passes it to the virtual IsOfTypeImpl, which starts at the
// object's real class and climbs parent by parent until a name matches or this root answers.
class SLATECORE_API ISlateMetaData
{
public:
	virtual ~ISlateMetaData() = default;

	/** Whether this is of the type Type or derives from it. */
	template <typename Type>
	bool IsOfType() const
	{
		return IsOfTypeImpl(Type::GetTypeId());
	}

	static const FName& GetTypeId()
	{
		// Built on the first call and then shared, so later checks compare names without making
		// one.
		static const FName Type(TEXT("ISlateMetaData"));
		return Type;
	}

protected:
	virtual bool IsOfTypeImpl(const FName& Type) const { return Type == GetTypeId(); }
};

// Goes in the class body and leaves access public after it. The qualified parent call is not
// virtual, so it moves one level up: asked for ISlateMetaData, an FNavigationMetaData fails its
// own name, then matches in the parent. TParentType must be the direct base, or levels between are
// skipped.
#define SLATE_METADATA_TYPE(TType, TParentType)                                                                        \
public:                                                                                                                \
	static const FName& GetTypeId()                                                                                    \
	{                                                                                                                  \
		static const FName Type(TEXT(#TType));                                                                         \
		return Type;                                                                                                   \
	}                                                                                                                  \
                                                                                                                       \
protected:                                                                                                             \
	bool IsOfTypeImpl(const FName& Type) const override                                                                \
	{                                                                                                                  \
		return GetTypeId() == Type || TParentType::IsOfTypeImpl(Type);                                                 \
	}                                                                                                                  \
                                                                                                                       \
public:
