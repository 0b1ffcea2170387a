// Every button of the main menu answers, played through the real menu: a purchase the
// coins cannot pay for says so, a locked level says it is locked, the chosen level is
// marked and named on START, the free-coins buttons show the game's interstitial card,
// and quitting asks once.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "headless_run.hpp"

namespace greenlight {
namespace {

using nlohmann::json;

// No keys are passed on, so each call starts with a fresh store and a newly loaded menu. Nothing
// carries over between calls, which is why later timelines repeat the taps of earlier ones.
// `watch` is a comma-separated list of names.
json menu(const std::string& timeline, double seconds, const std::string& watch) {
    return testing::runHeadless({"--scene", "0", "--seconds", std::to_string(seconds), "--watch", watch},
                                timeline)
        .report;
}

// `name` must be one of the names the run watched, because the lookup on a const report is
// undefined for a missing key. A watched object without a text field gives "".
std::string text(const json& report, const char* name) { return report["watch"][name].value("text", ""); }

TEST(MenuAnswers, BuyingWithTooFewCoinsSaysSo) {
    const json r = menu("1 tap @Next_Vehicle\n2 tap Buy_btn\n", 2.5, "Menu_notice,Menu_notice_text");
    EXPECT_EQ(r["watch"]["Menu_notice"]["active"], true);
    EXPECT_NE(text(r, "Menu_notice_text").find("NOT ENOUGH COINS"), std::string::npos)
        << text(r, "Menu_notice_text");
    // The store began without this key, so its absence shows that no coin total was written at
    // all.
    EXPECT_FALSE(r["store"].contains("Total_Coin")) << "nothing was spent";
}

TEST(MenuAnswers, ALockedLevelSaysItIsLocked) {
    const json r = menu("1 tap @Level_selection\n2 tap @Select_Level:5\n", 2.5, "Menu_notice_text");
    EXPECT_NE(text(r, "Menu_notice_text").find("LEVEL 5 IS LOCKED"), std::string::npos)
        << text(r, "Menu_notice_text");
    EXPECT_FALSE(r["store"].contains("Level_index_number"))
        << "the lock still keeps the level from being chosen";
}

TEST(MenuAnswers, TheChosenLevelIsMarkedAndStartNamesIt) {
    const json r = menu("1 tap @Level_selection\n2 tap @Select_Level:1\n", 2.5,
                        "Lvl_srt,Selected_level_ring,Level_button_1");
    EXPECT_EQ(text(r, "Lvl_srt"), "PLAY LEVEL 1");
    const json& ring = r["watch"]["Selected_level_ring"];
    const json& button = r["watch"]["Level_button_1"];
    ASSERT_EQ(ring["active"], true);
    // The ring sits round the button: its centre on the button's, a little larger.
    for (int axis : {0, 1}) {
        // A rect is x, y, width, height, so axis 0 pairs with entry 2 and axis 1 with entry 3. A
        // button at x 100 with width 60 and a ring at x 90 with width 80 both have their centre at
        // 130.
        const double ringCentre = ring["rect"][axis].get<double>() + ring["rect"][axis + 2].get<double>() / 2;
        const double buttonCentre =
            button["rect"][axis].get<double>() + button["rect"][axis + 2].get<double>() / 2;
        EXPECT_NEAR(ringCentre, buttonCentre, 1.0);
        EXPECT_GT(ring["rect"][axis + 2].get<double>(), button["rect"][axis + 2].get<double>());
    }
}

TEST(MenuAnswers, TheFreeCoinsButtonsShowTheInterstitialCard) {
    const std::string ask = "1 tap @freecoin_Panel_on\n2 tap @Free_coins\n";
    // The card is asked for at 2 s, so a run ending at 3.0 sees it one second old, still inside
    // the two seconds in which it cannot be closed.
    const json up = menu(ask, 3.0, "Interstitial_close,Interstitial_headline");
    ASSERT_EQ(up["watch"]["Interstitial_close"]["active"], true);
    EXPECT_EQ(up["watch"]["Interstitial_close"]["interactable"], false) << "not for the first two seconds";
    EXPECT_FALSE(text(up, "Interstitial_headline").empty());
    EXPECT_EQ(up["interstitials"], 1);

    // 2.5 seconds after the card was asked for, past the wait.
    const json closable = menu(ask, 4.5, "Interstitial_close");
    EXPECT_EQ(closable["watch"]["Interstitial_close"]["interactable"], true);
    EXPECT_EQ(text(closable, "Interstitial_close"), "CLOSE  \u2715");

    // The closing tap comes at 4.5 s, when the run above has shown the button to be interactable;
    // the last half second lets the card go.
    const json closed = menu(ask + "4.5 tap Interstitial_close\n", 5.0, "Interstitial_close,FreeCoins_Panel");
    EXPECT_EQ(closed["watch"]["Interstitial_close"]["active"], false);
    EXPECT_EQ(closed["watch"]["FreeCoins_Panel"]["active"], true) << "back where the player was";
}

TEST(MenuAnswers, QuitAsksOnceAndEscapeAsksToo) {
    const json asked = menu("1 tap Quit_button\n", 2.0, "Quit_confirm");
    EXPECT_EQ(asked["watch"]["Quit_confirm"]["active"], true);
    // The time shows the run went on to its own limit and was not ended by the first press.
    EXPECT_NEAR(asked["unscaledTime"].get<double>(), 2.0, 0.05) << "still running";

    // The limit is 10 s, so a time below 2.0 can only come from the press at 1.5 s ending the
    // game. The helper also requires exit status 0 and a report, so quitting this way must still
    // print one.
    const json quit = menu("1 tap Quit_button\n1.5 tap Quit_confirm_go\n", 10.0, "Quit_confirm");
    EXPECT_LT(quit["unscaledTime"].get<double>(), 2.0) << "the second press quits";

    // The key is released between the presses, so the second one is a new press and not a held
    // key.
    const json escape = menu("1 key escape down\n1.1 key escape up\n2 key escape down\n2.1 key escape up\n",
                             3.0, "Quit_confirm");
    EXPECT_EQ(escape["watch"]["Quit_confirm"]["active"], false) << "Escape asked, and Escape stayed";
    // Needed beside the run above: a closed panel at the end would also be seen if Escape did
    // nothing, so this shows that the first press opens it.
    const json once = menu("1 key escape down\n1.1 key escape up\n", 2.0, "Quit_confirm");
    EXPECT_EQ(once["watch"]["Quit_confirm"]["active"], true);
}

}  // namespace
}  // namespace greenlight
