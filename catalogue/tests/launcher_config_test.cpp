#include "catalogue/launcher_config.h"

#include <gtest/gtest.h>

namespace varnwick {
namespace {

// A game's file in Heroic's GamesConfig, as Heroic writes it.
constexpr std::string_view heroic_game = R"({
  "1207658975": {
    "autoInstallDxvk": true,
    "autoInstallVkd3d": true,
    "preferSystemLibs": false,
    "enableEsync": true,
    "enableFsync": true,
    "enviromentOptions": [],
    "wrapperOptions": [],
    "showFps": false,
    "language": "",
    "beforeLaunchScriptPath": "",
    "note": "a \"winePrefix\": \"/not/this\" inside a text",
    "wineVersion": {
      "bin": "/home/deck/.config/heroic/tools/proton/GE-Proton9-20/proton",
      "name": "Proton - GE-Proton9-20",
      "type": "proton"
    },
    "winePrefix": "/home/deck/Games/Heroic/Prefixes/default/Deus Ex \u00c9dition \ud83c\udfae\/x",
    "wineCrossoverBottle": "Heroic"
  },
  "version": "v0",
  "explicit": true
}
)";

TEST(LauncherConfig, JsonStringValuesOfAKeyAtAnyDepth) {
    EXPECT_EQ(json_string_values(heroic_game, "winePrefix"),
              std::vector<std::string>{"/home/deck/Games/Heroic/Prefixes/default/Deus Ex "
                                       "\xC3\x89"
                                       "dition \xF0\x9F\x8E\xAE/x"});
    EXPECT_EQ(json_string_values(heroic_game, "type"), std::vector<std::string>{"proton"});
    // Values of another type, and text that is no JSON, give nothing.
    EXPECT_TRUE(json_string_values(heroic_game, "showFps").empty());
    EXPECT_TRUE(json_string_values("{\"winePrefix\": \"cut", "winePrefix").empty());
    EXPECT_TRUE(json_string_values("", "winePrefix").empty());
}

// A Lutris game configuration, as Lutris writes it.
constexpr std::string_view lutris_game = R"(game:
  args: ''
  exe: /home/deck/Games/deus-ex-invisible-war/drive_c/GOG Games/Deus Ex Invisible War/System/DX2.exe
  working_dir: /home/deck/Games/deus-ex-invisible-war/drive_c/GOG Games/Deus Ex Invisible War/System
  prefix: /home/deck/Games/deus-ex-invisible-war   # made by the installer
  arch: win64
game_slug: deus-ex-invisible-war
name: 'Deus Ex: Invisible War'
prefix: /not/the/game/block
script:
  game:
    prefix: /not/this/either
system:
  env:
    DXVK_HUD: '0'
wine:
  version: wine-ge-8-26-x86_64
year: 2003
)";

// A bottle's bottle.yml, as Bottles writes it.
constexpr std::string_view bottle = R"(Arch: win64
Custom_Path: true
DLLs: []
Environment: Gaming
Name: Deus Ex
Path: "/run/media/deck/SD/Bottles/Deus \"Ex\""
Runner: soda-9.0-1
Windows: win10
)";

TEST(LauncherConfig, YamlValuesOfABlockOrTheTopLevel) {
    EXPECT_EQ(yaml_value(lutris_game, "game", "prefix"), "/home/deck/Games/deus-ex-invisible-war");
    EXPECT_EQ(yaml_value(lutris_game, "", "prefix"), "/not/the/game/block");
    EXPECT_EQ(yaml_value(lutris_game, "", "name"), "Deus Ex: Invisible War");
    EXPECT_EQ(yaml_value(lutris_game, "system", "prefix"), std::nullopt);
    EXPECT_EQ(yaml_value(lutris_game, "system", "env"), std::nullopt); // a block, no scalar
    EXPECT_EQ(yaml_value(bottle, "", "Path"), "/run/media/deck/SD/Bottles/Deus \"Ex\"");
    EXPECT_EQ(yaml_value("game:\r\n  prefix: 'it''s here'\r\n", "game", "prefix"), "it's here");
    EXPECT_EQ(yaml_value("", "game", "prefix"), std::nullopt);
}

} // namespace
} // namespace varnwick
