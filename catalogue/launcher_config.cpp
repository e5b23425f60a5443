/*
 * Parses a launcher's JSON or YAML with its library, then copies the result recursively into
 * ConfigNode trees that hold plain text. One TreeLimit goes through the whole copy of a document
 * and stops it by throwing. The two readers catch that as they catch the parsers' own exceptions,
 * so a caller sees either a whole tree or an error with an empty root. Lookups then walk the
 * copied tree alone.
 */
#include "catalogue/launcher_config.h"

#include <nlohmann/json.hpp>
#include <yaml-cpp/yaml.h>

#include <cstddef>
#include <exception>
#include <stdexcept>

namespace varnwick {

namespace {

// Far beyond the launchers' files (Lutris's installer scripts nest about ten
// deep and hold some thousand values); a YAML alias may stand for its own
// parent, or repeat a node until the tree would fill the memory.
constexpr int deepest = 64;
constexpr std::size_t most_nodes = 100000;

// Counts across the whole document, while the depth comes from each caller's place in the
// recursion. The root enters at depth 0, so depth 64 still passes and 65 throws.
class TreeLimit {
public:
    void enter(int depth) {
        if (depth > deepest) {
            throw std::length_error("nested deeper than " + std::to_string(deepest) + " levels");
        }
        if (++nodes_ > most_nodes) {
            throw std::length_error("more than " + std::to_string(most_nodes) + " values");
        }
    }

private:
    std::size_t nodes_ = 0;
};

void copy_json(const nlohmann::ordered_json& from, ConfigNode& to, TreeLimit& limit, int depth) {
    limit.enter(depth);
    if (from.is_object()) {
        to.kind = ConfigNode::Kind::mapping;
        for (const auto& [key, value] : from.items()) {
            // The reference stays valid through the recursion, which grows only the member's own
            // children, not the vector that holds it.
            ConfigNode& member = to.children.emplace_back();
            member.key = key;
            copy_json(value, member, limit, depth + 1);
        }
    } else if (from.is_array()) {
        to.kind = ConfigNode::Kind::sequence;
        for (const auto& item : from) {
            copy_json(item, to.children.emplace_back(), limit, depth + 1);
        }
    } else if (from.is_string()) {
        to.kind = ConfigNode::Kind::scalar;
        to.text = from.get<std::string>();
    } else if (!from.is_null()) {
        to.kind = ConfigNode::Kind::scalar; // a number or true/false, as written
        to.text = from.dump();
    }
}

// An alias is copied in full wherever it stands, and each copy counts against the limit; this is
// what ends a node that contains itself.
void copy_yaml(const YAML::Node& from, ConfigNode& to, TreeLimit& limit, int depth) {
    limit.enter(depth);
    switch (from.Type()) {
    case YAML::NodeType::Map:
        to.kind = ConfigNode::Kind::mapping;
        for (const auto& member : from) {
            if (!member.first.IsScalar()) {
                continue; // a complex key names nothing a launcher looks up
            }
            ConfigNode& child = to.children.emplace_back();
            child.key = member.first.Scalar();
            copy_yaml(member.second, child, limit, depth + 1);
        }
        break;
    case YAML::NodeType::Sequence:
        to.kind = ConfigNode::Kind::sequence;
        for (const auto& item : from) {
            copy_yaml(item, to.children.emplace_back(), limit, depth + 1);
        }
        break;
    case YAML::NodeType::Scalar:
        to.kind = ConfigNode::Kind::scalar;
        to.text = from.Scalar();
        break;
    // The node keeps its default kind, null, so text_at gives none for a key without a value.
    case YAML::NodeType::Null:
    case YAML::NodeType::Undefined:
        break;
    }
}

// The libraries' messages start with their own names; the note has the file's.
std::string reason(const std::exception& fault, std::string_view library_mark) {
    // Cuts through the first mark: "[json.exception.parse_error.101] parse error" becomes "parse
    // error". A message without the mark stays whole.
    std::string text = fault.what();
    if (const auto mark = text.find(library_mark); mark != std::string::npos) {
        text.erase(0, mark + library_mark.size());
    }
    return text;
}

} // namespace

const ConfigNode* ConfigNode::find(std::string_view wanted) const {
    if (kind != Kind::mapping) {
        return nullptr;
    }
    for (const auto& child : children) {
        if (child.key == wanted) {
            return &child;
        }
    }
    return nullptr;
}

// With {"game", "prefix"} it goes from this node to "game", then to "prefix". A scalar or sequence
// midway ends the walk, since find gives null there. An empty scalar still counts as found and
// gives an empty text.
std::optional<std::string> ConfigNode::text_at(std::initializer_list<std::string_view> keys) const {
    const ConfigNode* node = this;
    for (const auto step : keys) {
        node = node->find(step);
        if (node == nullptr) {
            return std::nullopt;
        }
    }
    return node->kind == Kind::scalar ? std::optional<std::string>(node->text) : std::nullopt;
}

ConfigDocument read_json(std::string_view text) {
    ConfigDocument document;
    try {
        const auto parsed = nlohmann::ordered_json::parse(text.begin(), text.end());
        TreeLimit limit;
        copy_json(parsed, document.root, limit, 0);
    } catch (const nlohmann::json::exception& fault) {
        document.error = reason(fault, "] ");
    } catch (const std::exception& fault) {
        document.error = fault.what();
    }
    // The copy may have thrown halfway, so the part already filled in is dropped.
    if (!document.ok()) {
        document.root = {};
    }
    return document;
}

ConfigDocument read_yaml(std::string_view text) {
    ConfigDocument document;
    try {
        // An empty text loads as a null node, so it gives an empty root without an error, whereas
        // read_json reports one.
        const YAML::Node parsed = YAML::Load(std::string(text));
        TreeLimit limit;
        copy_yaml(parsed, document.root, limit, 0);
    } catch (const YAML::Exception& fault) {
        document.error = reason(fault, "yaml-cpp: ");
    } catch (const std::exception& fault) {
        document.error = fault.what();
    }
    if (!document.ok()) {
        document.root = {};
    }
    return document;
}

} // namespace varnwick
