// The values a property list holds: the typed entries of the settings file
// and the dictionaries and collections that nest them. The settings store
// keeps its settings in a Dictionary of these and compares their types.
//
// PlistValue, Dictionary and Collection live together here because none of
// them is usable without the others: a value can hold a container, and a
// container holds values.
//
// Sharing and cycles: dictionaries and collections are held by shared_ptr,
// so one container can sit under several keys; the writer writes each
// container once per file. A container that holds itself, directly or
// further down, keeps itself alive through its own entry. The reader never
// builds such a cycle; code that does must break it (replace the entry)
// before letting go of the container, or its memory is never given back.
// Comparing two distinct cyclic containers with == never ends either.
#pragma once

#include "toolkit/Color.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavrell {

class Dictionary;
class Collection;

// The kinds of value, each observable through PlistValue::type(). Nil is
// "no value"; Color and File are only ever made by the reader.
enum class PlistType { Nil, Integer, Double, Date, String, Boolean, Color, Dictionary, Collection, MemoryBlock, File };

// A block of bytes, written as Base64 in a data element.
using MemoryBlock = std::vector<std::uint8_t>;

// A date and time to the second, written as 2024-03-09T17:05:00Z.
struct PlistDate {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    friend bool operator==(const PlistDate&, const PlistDate&) = default;
};

// A file reference read from a file element. Only the path is kept; nothing
// opens, creates or checks the file it names.
struct PlistFile {
    std::string path;

    friend bool operator==(const PlistFile&, const PlistFile&) = default;
};

class PlistValue {
public:
    PlistValue() = default;  // nil
    PlistValue(std::int32_t value) : value_(value) {}
    PlistValue(double value) : value_(value) {}
    PlistValue(bool value) : value_(value) {}
    PlistValue(std::string value) : value_(std::move(value)) {}
    PlistValue(const char* value) : value_(std::string(value)) {}
    PlistValue(PlistDate value) : value_(value) {}
    PlistValue(tk::Color value) : value_(value) {}
    PlistValue(MemoryBlock value) : value_(std::move(value)) {}
    PlistValue(PlistFile value) : value_(std::move(value)) {}
    // A null container pointer makes a nil value, so no container value is
    // ever empty-handed.
    PlistValue(std::shared_ptr<Dictionary> value);
    PlistValue(std::shared_ptr<Collection> value);

    PlistType type() const { return static_cast<PlistType>(value_.index()); }
    bool isNil() const { return type() == PlistType::Nil; }

    // Each accessor gives the value when it is of that kind, else the kind's
    // empty value (0, false, "", an empty block, a null pointer).
    std::int32_t integer() const;
    double real() const;
    bool boolean() const;
    const std::string& string() const;
    PlistDate date() const;
    tk::Color color() const;
    const MemoryBlock& memoryBlock() const;
    const PlistFile& file() const;
    const std::shared_ptr<Dictionary>& dictionary() const;
    const std::shared_ptr<Collection>& collection() const;

    // Containers compare by content, not by identity.
    friend bool operator==(const PlistValue& a, const PlistValue& b);

private:
    // The order of the alternatives is the order of PlistType.
    std::variant<std::monostate, std::int32_t, double, PlistDate, std::string, bool, tk::Color,
                 std::shared_ptr<Dictionary>, std::shared_ptr<Collection>, MemoryBlock, PlistFile>
        value_;
};

// String keys to values, enumerated in the order of their keys.
class Dictionary {
public:
    using Entries = std::map<std::string, PlistValue, std::less<>>;

    std::size_t count() const { return entries_.size(); }
    bool hasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }
    // Nil when the key is absent; use hasKey to tell that from a nil entry.
    PlistValue value(std::string_view key) const;
    // Adds the entry or replaces its value, whatever kind it had.
    void setValue(std::string_view key, PlistValue value);

    Entries::const_iterator begin() const { return entries_.begin(); }
    Entries::const_iterator end() const { return entries_.end(); }

    friend bool operator==(const Dictionary& a, const Dictionary& b);

private:
    Entries entries_;
};

// An ordered list of values, numbered from 0.
class Collection {
public:
    std::size_t count() const { return items_.size(); }
    // Nil for an index past the end.
    const PlistValue& item(std::size_t index) const;
    void add(PlistValue value) { items_.push_back(std::move(value)); }

    std::vector<PlistValue>::const_iterator begin() const { return items_.begin(); }
    std::vector<PlistValue>::const_iterator end() const { return items_.end(); }

    friend bool operator==(const Collection& a, const Collection& b);

private:
    std::vector<PlistValue> items_;
};

}  // namespace tavrell
