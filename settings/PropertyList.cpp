// The property-list reader and writer of the settings file.
#include "settings/PropertyList.h"

#include "settings/Base64.h"
#include "settings/RegularFile.h"
#include "toolkit/Calendar.h"
#include "toolkit/Numbers.h"
#include "toolkit/Utf8.h"

#include <pugixml.hpp>

#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <unordered_set>

namespace tavrell::XMLDictionary {

namespace {

// The one line end of the file, also the one the stray-character rule accepts.
constexpr char lineEnd = '\n';

constexpr std::string_view declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
// The published DTD's address is only named, never fetched.
constexpr std::string_view doctype =
    "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">";

// Base64 lines of a data element are this many characters long.
constexpr std::size_t base64LineWidth = 45;

// A settings file nests two or three elements deep. Anything near this
// limit is hostile, and refusing it keeps every recursive walk over the
// document and the values read from it far from the end of the stack.
constexpr int maximumDepth = 256;

// A settings file is a few kilobytes. Anything far larger is not one, and is
// not read into memory.
constexpr std::uintmax_t largestFile = 64 * 1024 * 1024;

// ---------------------------------------------------------------------------
// Writing

// The characters XML 1.0 allows in a document.
bool allowedInXml(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Text as element content: every byte that is not UTF-8 and every character
// XML does not allow becomes a space, and markup characters are escaped. A
// carriage return is written as a reference because a parser would turn a
// bare one into a line feed.
std::string escapedText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t length = tk::decodeUtf8At(text, i, c);
        if (length == 0 || !allowedInXml(c)) {
            out += ' ';
            i += length == 0 ? 1 : length;
            continue;
        }
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\r': out += "&#13;"; break;
        default: out.append(text, i, length);
        }
        i += length;
    }
    return out;
}

// A number with a fraction: up to 15 fraction digits, at least one.
std::string realText(double value) {
    std::string text = tk::Format(value, "#.000000000000000");
    const auto point = text.find('.');
    if (point == std::string::npos) return text + ".0";
    std::size_t end = text.size();
    while (end > point + 2 && text[end - 1] == '0') --end;
    text.resize(end);
    return text;
}

std::string dateText(const PlistDate& date) {
    return tk::ZeroPadded(date.year, 4) + '-' + tk::ZeroPadded(date.month, 2) + '-' + tk::ZeroPadded(date.day, 2) + 'T' +
           tk::ZeroPadded(date.hour, 2) + ':' + tk::ZeroPadded(date.minute, 2) + ':' + tk::ZeroPadded(date.second, 2) + 'Z';
}

// Each element starts a line of its own, with one tab per level.
void appendIndentation(std::string& out, int level) {
    out += lineEnd;
    out.append(static_cast<std::size_t>(level), '\t');
}

// The containers this export has written; it only ever grows, so a
// container met again anywhere in the file, not only inside itself, is
// written empty there.
using WrittenContainers = std::unordered_set<const void*>;

void appendEntries(const Dictionary& dictionary, std::string& out, WrittenContainers& written, int level);
void appendEntries(const Collection& collection, std::string& out, WrittenContainers& written, int level);

// The Base64 lines stand at the level of the data tags themselves.
void appendData(const MemoryBlock& block, std::string& out, int level) {
    const std::string encoded = EncodeBase64(block, base64LineWidth);
    std::size_t start = 0;
    while (true) {
        const auto separator = encoded.find("\r\n", start);
        appendIndentation(out, level);
        out.append(encoded, start, separator == std::string::npos ? std::string::npos : separator - start);
        if (separator == std::string::npos) break;
        start = separator + 2;
    }
}

void appendValue(const PlistValue& value, std::string& out, WrittenContainers& written, int level) {
    switch (value.type()) {
    case PlistType::Integer:
        out += "<integer>" + tk::Str(value.integer()) + "</integer>";
        return;
    case PlistType::Double:
        out += "<real>" + realText(value.real()) + "</real>";
        return;
    case PlistType::Date:
        out += "<date>" + dateText(value.date()) + "</date>";
        return;
    case PlistType::String:
        out += "<string>" + escapedText(value.string()) + "</string>";
        return;
    case PlistType::Boolean:
        out += value.boolean() ? "<true/>" : "<false/>";
        return;
    case PlistType::Dictionary:
        out += "<dict>";
        appendEntries(*value.dictionary(), out, written, level + 1);
        appendIndentation(out, level);
        out += "</dict>";
        return;
    case PlistType::Collection:
        out += "<array>";
        appendEntries(*value.collection(), out, written, level + 1);
        appendIndentation(out, level);
        out += "</array>";
        return;
    case PlistType::MemoryBlock:
        out += "<data>";
        appendData(value.memoryBlock(), out, level);
        appendIndentation(out, level);
        out += "</data>";
        return;
    case PlistType::Nil:
    case PlistType::Color:
    case PlistType::File:
        // The format has nothing for these; they read back as False.
        out += "<false/>";
        return;
    }
}

void appendEntries(const Dictionary& dictionary, std::string& out, WrittenContainers& written, int level) {
    if (!written.insert(&dictionary).second) return;
    for (const auto& [key, value] : dictionary) {
        appendIndentation(out, level);
        out += "<key>" + escapedText(key) + "</key>";
        appendIndentation(out, level);
        appendValue(value, out, written, level);
    }
}

void appendEntries(const Collection& collection, std::string& out, WrittenContainers& written, int level) {
    if (!written.insert(&collection).second) return;
    for (const auto& value : collection) {
        appendIndentation(out, level);
        appendValue(value, out, written, level);
    }
}

// ---------------------------------------------------------------------------
// Reading

// Whitespace stays in the document: leading and trailing spaces and line
// ends of a string are part of it. Comments, processing instructions and the
// prolog's nodes are kept too, so that the checks below see the whole
// document, and top-level text is kept (parse_fragment) because pugixml
// would otherwise drop text after the root element that XML does not allow.
constexpr unsigned parseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol |
                                  pugi::parse_wconv_attribute | pugi::parse_ws_pcdata | pugi::parse_comments |
                                  pugi::parse_pi | pugi::parse_declaration | pugi::parse_doctype |
                                  pugi::parse_fragment;

// A file cut short or saved with one stray character after its last tag
// still loads: exactly one character is dropped, never more.
void dropStrayCharacter(std::string& text) {
    if (text.find("</plist>") == std::string::npos) return;
    if (text.back() == lineEnd || text.back() == '>') return;
    text.pop_back();
}

bool isXmlWhitespace(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// What pugixml lets pass but XML does not: anything but whitespace,
// comments and processing instructions around the one root element, a
// declaration that does not come first, a DOCTYPE after the root.
bool wellFormedAtTopLevel(const pugi::xml_document& document) {
    int elements = 0;
    bool first = true;
    for (const pugi::xml_node& node : document.children()) {
        switch (node.type()) {
        case pugi::node_element:
            if (++elements > 1) return false;
            break;
        case pugi::node_pcdata:
            if (!isXmlWhitespace(node.value())) return false;
            break;
        case pugi::node_declaration:
            if (!first) return false;
            break;
        case pugi::node_doctype:
            if (elements > 0) return false;
            break;
        case pugi::node_comment:
        case pugi::node_pi:
            break;
        default:
            return false;
        }
        first = false;
    }
    return elements == 1;
}

class DepthCheck final : public pugi::xml_tree_walker {
public:
    bool tooDeep() const { return tooDeep_; }

    bool for_each(pugi::xml_node&) override {
        tooDeep_ = depth() >= maximumDepth;
        return !tooDeep_;
    }

private:
    bool tooDeep_ = false;
};

bool nestedTooDeep(pugi::xml_document& document) {
    DepthCheck check;
    document.traverse(check);
    return check.tooDeep();
}

pugi::xml_node firstElementChild(const pugi::xml_node& node) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_element) return child;
    }
    return {};
}

class StringWriter final : public pugi::xml_writer {
public:
    explicit StringWriter(std::string& out) : out_(out) {}
    void write(const void* data, std::size_t size) override { out_.append(static_cast<const char*>(data), size); }

private:
    std::string& out_;
};

// An element's content as text: its text nodes as they are, anything else
// inside it (elements, comments, CDATA sections) as its own XML text.
std::string NodeContents(const pugi::xml_node& element) {
    std::string contents;
    StringWriter writer(contents);
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() == pugi::node_pcdata) {
            contents += child.value();
        } else {
            child.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
        }
    }
    return contents;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The whole number a text begins with, saturated to the 32-bit range; a
// fraction is dropped.
std::int32_t wholeNumber(std::string_view text) {
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    const double value = tk::Val(text);
    if (value == 0.0) {
        // Val gives 0 for digits too many for a double; such a number lies
        // far outside the range.
        const auto start = text.find_first_not_of(" \t");
        if (start == std::string_view::npos) return 0;
        const bool negative = text[start] == '-';
        const std::string_view rest = text.substr(start + ((negative || text[start] == '+') ? 1 : 0));
        for (const char c : rest) {
            if (!isDigit(c)) break;
            if (c != '0') return negative ? lowest : highest;
        }
        return 0;
    }
    return tk::SaturatedInt32(value);
}

// A date as the writer writes it, 2024-03-09T17:05:00Z; nothing for any
// other text or for a day that is not in the calendar.
std::optional<PlistDate> dateFrom(std::string_view text) {
    constexpr std::string_view pattern = "0000-00-00T00:00:00Z";
    if (text.size() != pattern.size()) return std::nullopt;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '0' ? !isDigit(text[i]) : text[i] != pattern[i]) return std::nullopt;
    }
    const auto field = [&](std::size_t start, std::size_t length) {
        return static_cast<int>(tk::Val(text.substr(start, length)));
    };
    const PlistDate date{field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(14, 2), field(17, 2)};
    if (!tk::isCalendarDay(date.year, date.month, date.day)) return std::nullopt;
    if (date.hour > 23 || date.minute > 59 || date.second > 59) return std::nullopt;
    return date;
}

// The colour of a text of hexadecimal digits, RRGGBB in its last six.
tk::Color colorFrom(std::string_view text) {
    std::uint32_t value = 0;
    for (const char c : text) {
        int digit = 0;
        if (isDigit(c)) digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else break;
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return tk::Color{static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                     static_cast<int>(value & 0xFF)};
}

template <class Container>
void ParseXML(const pugi::xml_node& node, Container& container);

// The value an element stands for, or nothing for an element the format
// does not know. A dict element fills the dictionary already stored under
// its key, when there is one, so that its other entries remain.
std::optional<PlistValue> valueOf(const pugi::xml_node& element, const PlistValue& stored) {
    const std::string_view name = element.name();
    if (name == "null") return PlistValue();
    if (name == "true") return PlistValue(true);
    if (name == "false") return PlistValue(false);
    if (name == "dict") {
        auto dictionary = stored.dictionary() ? stored.dictionary() : std::make_shared<Dictionary>();
        ParseXML(element, *dictionary);
        return PlistValue(dictionary);
    }
    if (name == "array") {
        auto collection = std::make_shared<Collection>();
        ParseXML(element, *collection);
        return PlistValue(collection);
    }
    const std::string text = NodeContents(element);
    if (name == "string") return PlistValue(text);
    if (name == "integer") return PlistValue(wholeNumber(text));
    if (name == "real") return PlistValue(tk::Val(text));
    if (name == "date") {
        const auto date = dateFrom(text);
        return date ? PlistValue(*date) : PlistValue();
    }
    if (name == "data") return PlistValue(DecodeBase64(text));
    if (name == "file") {
        const MemoryBlock path = DecodeBase64(text);
        return PlistValue(PlistFile{std::string(path.begin(), path.end())});
    }
    if (name == "color") return PlistValue(colorFrom(text));
    return std::nullopt;
}

using PendingKey = std::optional<std::string>;

PlistValue StorageByKey(const Dictionary& dictionary, const PendingKey& key) {
    return key ? dictionary.value(*key) : PlistValue();
}

PlistValue StorageByKey(const Collection&, const PendingKey&) { return {}; }

// A value without a key has no place in a dictionary.
void StoreValue(const PendingKey& key, PlistValue value, Dictionary& dictionary) {
    if (key) dictionary.setValue(*key, std::move(value));
}

// A collection takes every value; a key before it is read and ignored.
void StoreValue(const PendingKey&, PlistValue value, Collection& collection) { collection.add(std::move(value)); }

template <class Container>
void ParseXML(const pugi::xml_node& node, Container& container) {
    PendingKey pendingKey;
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (!pendingKey && std::string_view(child.name()) == "key") {
            pendingKey = NodeContents(child);
            continue;
        }
        // A second key in a row is one of the elements that store nothing;
        // either way the pending key is used up.
        if (auto value = valueOf(child, StorageByKey(container, pendingKey))) {
            StoreValue(pendingKey, std::move(*value), container);
        }
        pendingKey.reset();
    }
}

// Checks the parsed document and merges it; nothing is stored unless all
// the checks pass.
bool LoadXML(Dictionary& dictionary, const pugi::xml_document& document) {
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "plist") return false;
    const pugi::xml_node dict = firstElementChild(root);
    if (std::string_view(dict.name()) != "dict") return false;
    if (tk::Val(root.attribute("version").value()) > tk::Val("1.0")) return false;
    ParseXML(dict, dictionary);
    return true;
}

}  // namespace

std::string ExportXMLString(const Dictionary& dictionary) {
    std::string out;
    out += declaration;
    out += lineEnd;
    out += doctype;
    out += lineEnd;
    out += "<plist version=\"1.0\">";
    appendIndentation(out, 0);
    out += "<dict>";
    WrittenContainers written;
    appendEntries(dictionary, out, written, 1);
    appendIndentation(out, 0);
    out += "</dict>";
    appendIndentation(out, 0);
    out += "</plist>";
    out += lineEnd;
    return out;
}

bool SaveXML(const Dictionary& dictionary, const std::filesystem::path& file) {
    return replaceRegularFile(file, ExportXMLString(dictionary));
}

bool LoadXML(Dictionary& dictionary, const std::filesystem::path& file) {
    const auto text = readRegularFile(file, largestFile);
    if (!text) return false;
    return LoadXML(dictionary, std::string_view(*text));
}

bool LoadXML(Dictionary& dictionary, std::string_view text) {
    try {
        std::string buffer(text);
        dropStrayCharacter(buffer);
        // XML allows no NUL anywhere, and pugixml would stop reading at one
        // and take whatever came before it.
        if (buffer.find('\0') != std::string::npos) return false;
        pugi::xml_document document;
        if (!document.load_buffer(buffer.data(), buffer.size(), parseOptions, pugi::encoding_auto)) return false;
        if (!wellFormedAtTopLevel(document) || nestedTooDeep(document)) return false;
        return LoadXML(dictionary, document);
    } catch (const std::exception&) {
        // Only running out of memory lands here.
        return false;
    }
}

}  // namespace tavrell::XMLDictionary
