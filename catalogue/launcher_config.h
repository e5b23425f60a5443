#pragma once
// The launchers' own files read with full parsers: Heroic's JSON and the YAML
// that Lutris and Bottles write with PyYAML. A document comes back as a plain
// tree of texts, so that nothing of the parsers (nor their exceptions) reaches
// the search that looks things up in it.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnwick {

struct ConfigNode {
    enum class Kind { null, scalar, mapping, sequence };
    Kind kind = Kind::null;
    std::string key; // its key in the mapping that holds it
    std::string
        text; // a scalar's text, as the writer meant it (escapes, folding and quotes undone)
    std::vector<ConfigNode> children; // a mapping's members or a sequence's items, in file order

    // The first member of a mapping whose key is `key` exactly; none for a
    // node of another kind.
    const ConfigNode* find(std::string_view wanted) const;
    // The text of the scalar reached through `keys`, mapping by mapping; none
    // where a key is missing or the node there is no scalar.
    std::optional<std::string> text_at(std::initializer_list<std::string_view> keys) const;
};

struct ConfigDocument {
    ConfigNode root;
    std::string error; // the parser's reason, when the text does not parse

    bool ok() const { return error.empty(); }
};

// Never throw: a text that does not parse, is nested deeper than any launcher
// writes, or whose aliases repeat it beyond reason, gives an empty root and
// the reason. A UTF-8 byte-order mark is taken as the parsers take it.
ConfigDocument read_json(std::string_view text);
ConfigDocument read_yaml(std::string_view text);

} // namespace varnwick
