// docs/tweaks.md against the program itself: its groups are the main window's group boxes, in
// order; under each, one section per button of that group, in the order of the form's control
// table; each section names the tweak's two captions with what a click on each does, and its
// registry root, key, value name and type, and whether administrator rights are needed (and the
// caption shown without them), as the program's own tweak records have them. The document is
// read from $KARVEL_TWEAKS_DOC.
#include <doctest/doctest.h>

#include <stdlib.h>
#include <string.h>

#include <fstream>
#include <string>
#include <vector>

#include "Tweaks.h"
#include "Unit1.h"

namespace {

std::string Utf8(const wchar_t* text)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string s(n > 0 ? n - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, s.data(), n, nullptr, nullptr);
    return s;
}

bool StartsWith(const std::string& s, const std::string& head)
{
    return s.compare(0, head.size(), head) == 0;
}

// What the document says of one button: its heading and its list items.
struct Section {
    std::string heading;
    std::vector<std::string> captions;  // `"caption" (English): what a click does`
    std::vector<std::string> others;    // the other items, whole
};

struct Group {
    std::string caption;  // the Russian one, as the window shows it
    std::vector<Section> sections;
};

std::vector<Group> ReadDocument(const char* path)
{
    std::ifstream in(path);
    REQUIRE_MESSAGE(in.good(), "cannot read the document ", path);
    std::vector<Group> groups;
    for (std::string line; std::getline(in, line);) {
        if (StartsWith(line, "## ")) {
            const size_t open = line.find("(\""), close = line.rfind("\")");
            REQUIRE_MESSAGE((open != std::string::npos && close > open), "a group heading without its caption: ", line);
            groups.push_back({line.substr(open + 2, close - open - 2), {}});
        } else if (StartsWith(line, "### ")) {
            REQUIRE_MESSAGE(!groups.empty(), "a button before the first group: ", line);
            groups.back().sections.push_back({line.substr(4), {}, {}});
        } else if (StartsWith(line, "- ") && !groups.empty() && !groups.back().sections.empty()) {
            Section& section = groups.back().sections.back();
            (StartsWith(line, "- \"") ? section.captions : section.others).push_back(line.substr(2));
        }
    }
    return groups;
}

std::string Stored(const TTweak& tweak, const TValue& value)
{
    return tweak.probe == TProbeKind::Dword ? std::to_string(value.number)
                                            : "\"" + std::string(value.text) + "\"";
}

// What a click does, in the document's words.
std::string Does(const TTweak& tweak, const TAction& action)
{
    switch (action.kind) {
    case TActionKind::Write:
        return "writes " + Stored(tweak, action.target) + " (a missing value is created)";
    case TActionKind::WriteIfPresent:
        return "writes " + Stored(tweak, action.target) + " if the value exists (a missing value stays missing)";
    case TActionKind::DeleteIfPresent:
        return "deletes the value";
    case TActionKind::CreateIfMissing:
        return "creates the value with " + Stored(tweak, action.target) +
               " if it is missing (an existing value stays as it is)";
    }
    return "?";
}

std::string RegistryItem(const TTweak& tweak)
{
    const std::string root = tweak.root == HKEY_LOCAL_MACHINE ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
    const char* type = tweak.probe == TProbeKind::Dword    ? "REG_DWORD"
                       : tweak.probe == TProbeKind::String ? "REG_SZ"
                                                           : "REG_SZ, only whether it exists counts";
    return "Registry: `" + root + "\\" + tweak.path + "`, value `" + tweak.valueName + "`, " + type;
}

// Whether the setting needs administrator rights and, where it does, the caption that its button
// shows without them: the probe cannot open the key, so the value counts as missing.
std::string Rights(const TTweak& tweak)
{
    if (tweak.root != HKEY_LOCAL_MACHINE)
        return "Administrator rights: not needed";
    return "Administrator rights: needed; without them the button always shows \"" +
           Utf8(tweak.Caption(tweak.missing)) + "\", whatever the registry holds";
}

// `"caption" (English): what a click does`, split: the caption and what follows the English.
void CheckCaption(const std::string& item, const wchar_t* caption, const std::string& does)
{
    const size_t close = item.find('"', 1);
    const size_t colon = item.find("): ", close);
    REQUIRE_MESSAGE((close != std::string::npos && colon != std::string::npos &&
                     item.compare(close, 3, "\" (") == 0),
                    "not `\"caption\" (English): what a click does`: ", item);
    CHECK(item.substr(1, close - 1) == Utf8(caption));
    CHECK_MESSAGE(item.substr(colon + 3) == does, "for ", Utf8(caption));
}

}  // namespace

TEST_CASE("docs/tweaks.md names each button's captions, registry value and clicks as the program has them")
{
    const char* path = getenv("KARVEL_TWEAKS_DOC");
    REQUIRE_MESSAGE(path, "KARVEL_TWEAKS_DOC names no document");
    const std::vector<Group> groups = ReadDocument(path);

    // The window's groups and their buttons, from the form's own control table.
    Tkarvel form;
    const TFormDesc& desc = form.Description();
    std::vector<const TControlEntry*> boxes;
    for (size_t i = 0; i < desc.controlCount; ++i)
        if (desc.controls[i].kind == ckGroupBox)
            boxes.push_back(&desc.controls[i]);
    REQUIRE(groups.size() == boxes.size());

    size_t tweaks = 0;
    for (size_t g = 0; g < boxes.size(); ++g) {
        CAPTURE(groups[g].caption);
        CHECK(groups[g].caption == Utf8(boxes[g]->caption));
        std::vector<const TTweak*> buttons;
        for (size_t i = 0; i < desc.controlCount; ++i)
            if (desc.controls[i].parent && strcmp(desc.controls[i].parent, boxes[g]->name) == 0)
                buttons.push_back(FindTweak(desc.controls[i].name));
        REQUIRE(groups[g].sections.size() == buttons.size());

        for (size_t b = 0; b < buttons.size(); ++b) {
            const Section& section = groups[g].sections[b];
            CAPTURE(section.heading);
            REQUIRE(buttons[b] != nullptr);
            const TTweak& tweak = *buttons[b];
            ++tweaks;
            REQUIRE(section.captions.size() == 2);
            CheckCaption(section.captions[0], tweak.primary, Does(tweak, tweak.onPrimary));
            CheckCaption(section.captions[1], tweak.alternate, Does(tweak, tweak.onAlternate));
            REQUIRE(section.others.size() == 2);
            CHECK(section.others[0] == RegistryItem(tweak));
            CHECK(section.others[1] == Rights(tweak));
        }
    }
    CHECK(tweaks == TweakCount());
}
