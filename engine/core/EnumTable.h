// Makes an enumeration and its name lookup from one list of X(name, value) entries.
#pragma once

#define SWELLBOUND_ENUM_VALUE(name, value) name = value,
#define SWELLBOUND_ENUM_NAME_CASE(name, value) \
    case EnumType::name:                       \
        return #name;

// The enum (int values) and the declaration of its Name.
#define SWELLBOUND_ENUM(Type, LIST)                        \
    enum class Type : int { LIST(SWELLBOUND_ENUM_VALUE) }; \
    const char* Name(Type v);

// The definition of Name: the entry's name, "Unknown" for a value outside the list.
#define SWELLBOUND_ENUM_NAME(Type, LIST)               \
    const char* Name(Type v) {                         \
        using EnumType = Type;                         \
        switch (v) { LIST(SWELLBOUND_ENUM_NAME_CASE) } \
        return "Unknown";                              \
    }
