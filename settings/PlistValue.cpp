// The property-list values: typed access and comparison by content.
#include "settings/PlistValue.h"

#include <utility>

namespace tavrell {

namespace {

// What an accessor hands out for a value of another kind.
template <class T>
const T& emptyOf() {
    static const T empty{};
    return empty;
}

template <class T>
const T& held(const auto& value) {
    const T* pointer = std::get_if<T>(&value);
    return pointer ? *pointer : emptyOf<T>();
}

}  // namespace

PlistValue::PlistValue(std::shared_ptr<Dictionary> value) {
    if (value) value_ = std::move(value);
}

PlistValue::PlistValue(std::shared_ptr<Collection> value) {
    if (value) value_ = std::move(value);
}

std::int32_t PlistValue::integer() const { return held<std::int32_t>(value_); }
double PlistValue::real() const { return held<double>(value_); }
bool PlistValue::boolean() const { return held<bool>(value_); }
const std::string& PlistValue::string() const { return held<std::string>(value_); }
PlistDate PlistValue::date() const { return held<PlistDate>(value_); }
tk::Color PlistValue::color() const { return held<tk::Color>(value_); }
const MemoryBlock& PlistValue::memoryBlock() const { return held<MemoryBlock>(value_); }
const PlistFile& PlistValue::file() const { return held<PlistFile>(value_); }
const std::shared_ptr<Dictionary>& PlistValue::dictionary() const { return held<std::shared_ptr<Dictionary>>(value_); }
const std::shared_ptr<Collection>& PlistValue::collection() const { return held<std::shared_ptr<Collection>>(value_); }

bool operator==(const PlistValue& a, const PlistValue& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
    case PlistType::Dictionary:
        // The same object is equal to itself even when it holds itself.
        return a.dictionary() == b.dictionary() || *a.dictionary() == *b.dictionary();
    case PlistType::Collection:
        return a.collection() == b.collection() || *a.collection() == *b.collection();
    default:
        return a.value_ == b.value_;
    }
}

PlistValue Dictionary::value(std::string_view key) const {
    const auto entry = entries_.find(key);
    return entry == entries_.end() ? PlistValue() : entry->second;
}

void Dictionary::setValue(std::string_view key, PlistValue value) {
    const auto entry = entries_.find(key);
    if (entry != entries_.end()) {
        // The old value may be the last owner of this very dictionary; it is
        // let go only once nothing here is touched any more.
        const PlistValue old = std::exchange(entry->second, std::move(value));
        return;
    }
    entries_.emplace(std::string(key), std::move(value));
}

bool operator==(const Dictionary& a, const Dictionary& b) { return a.entries_ == b.entries_; }

const PlistValue& Collection::item(std::size_t index) const {
    return index < items_.size() ? items_[index] : emptyOf<PlistValue>();
}

bool operator==(const Collection& a, const Collection& b) { return a.items_ == b.items_; }

}  // namespace tavrell
