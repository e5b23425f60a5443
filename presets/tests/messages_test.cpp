/*
 * Checks the wording of the boxes and texts that report problems: IBD files that could not be read
 * or changed, game folders that could not be listed, a failed command line run and a full
 * catalogue. Each test builds the failure values by hand, passes them to a message function and
 * searches the returned text. The searches use short parts and shared phrase constants, so
 * sentences may be reworded around them. Many checks also pin that a phrase is absent, because
 * advice that does not fit the case counts as an error here.
 */
#include "presets/messages.h"

#include "catalogue/game_root.h"
#include "core/state.h"
#include "ibd/binary_file.h"

#include <gtest/gtest.h>

#include <string>

namespace varnwick {
namespace {

// The match respects letter case, and an empty part is found in every text. A phrase constant that
// became empty would therefore pass each positive check and fail each negative one.
bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

TEST(ProblemBoxes, FileFailuresNameEachFileWithItsReasonAndWhatItMeans) {
    // Both kinds of work get the same failures, so a difference between the two texts can come
    // only from the work.
    for (const IbdWork work : {IbdWork::scan, IbdWork::change}) {
        const auto box = file_failures_message(
            {{"C:\\Game\\Maps\\DX2_Cairo.ibd", "Permission denied"},
             {"C:\\Game\\Maps\\DX2_Trier.ibd", "The process cannot access the file"}},
            work);
        EXPECT_EQ(box.title, program_title);
        EXPECT_TRUE(contains(box.text, "C:\\Game\\Maps\\DX2_Cairo.ibd: Permission denied"));
        EXPECT_TRUE(contains(box.text,
                             "C:\\Game\\Maps\\DX2_Trier.ibd: The process cannot access the file"));
        EXPECT_TRUE(contains(box.text, phrase_game_may_be_running));
        // The scan writes nothing: it never says that files could not be changed.
        EXPECT_EQ(contains(box.text, phrase_show_unticked), work == IbdWork::scan);
        EXPECT_EQ(contains(box.text, phrase_not_changed), work == IbdWork::change);
    }
}

// The advice for a game under Program Files comes where the system denied
// access to a file that was to be changed, and only there.
TEST(ProblemBoxes, ADeniedAccessAddsTheAdministratorsAdvice) {
    // Both failures give the same reason, so the advice has to follow the third member and not the
    // words "Permission denied".
    const FileFailure denied{"C:\\Program Files\\DXIW\\A.ibd", "Permission denied", true};
    const FileFailure held{"C:\\Program Files\\DXIW\\B.ibd", "Permission denied", false};
    for (const IbdWork work : {IbdWork::scan, IbdWork::change}) {
        // The denied file stands second: one such file anywhere in the list is enough, though only
        // when files were to be changed.
        EXPECT_EQ(contains(file_failures_message({held, denied}, work).text, access_denied_advice),
                  work == IbdWork::change);
        EXPECT_FALSE(contains(file_failures_message({held}, work).text, access_denied_advice));
    }
    const std::string text = file_failures_message({denied}, IbdWork::change).text;
    EXPECT_TRUE(contains(text, phrase_game_may_be_running)); // beside the advice of today
    // The text for a single file takes no kind of work, so here the flag alone decides.
    EXPECT_TRUE(contains(ibd_failure_text(denied), access_denied_advice));
    EXPECT_FALSE(contains(ibd_failure_text(held), access_denied_advice));
    // The checks above would accept any wording of the constant. These two hold it to naming the
    // folder and the remedy.
    EXPECT_NE(access_denied_advice.find("Program Files"), std::string_view::npos);
    EXPECT_NE(access_denied_advice.find("administrator"), std::string_view::npos);
}

// The advice says each thing once: a file whose reason is its read-only mark
// is told to clear it, not to check for it; and where the program has just
// found that the game does not run, it does not say the game may be running.
TEST(ProblemBoxes, TheAdviceFitsWhatIsKnown) {
    // The two failures differ in path and reason only, so the choice between clearing the mark and
    // checking for it must come from comparing the reason with read_only_reason.
    const FileFailure read_only{"C:\\Maps\\A.ibd", std::string(read_only_reason)};
    const FileFailure held{"C:\\Maps\\B.ibd", "Permission denied"};
    // The three flags say which advice the text must hold: that the game may be running, "Clear",
    // and "not read-only".
    struct Case {
        std::string text;
        bool game, clear_mark, check_mark;
    };
    for (const auto& c : {
             // Calls without a GameAdvice expect the sentence on the running game. A list with one
             // file of each kind needs both pieces of advice on the mark, hence three times true.
             Case{ibd_failure_text(read_only), true, true, false},
             Case{ibd_failure_text(held), true, false, true},
             Case{ibd_failure_text(read_only, GameAdvice::checked_not_running), false, true, false},
             Case{ibd_failure_text(held, GameAdvice::checked_not_running), false, false, true},
             Case{file_failures_message({read_only}, IbdWork::change).text, true, true, false},
             Case{file_failures_message({read_only, held}, IbdWork::change).text, true, true, true},
             Case{file_failures_message({held, held}, IbdWork::scan).text, true, false, true},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(contains(c.text, phrase_game_may_be_running), c.game);
        EXPECT_EQ(contains(c.text, "Clear"), c.clear_mark);
        EXPECT_EQ(contains(c.text, "not read-only"), c.check_mark);
    }
}

TEST(ProblemBoxes, LongListsStopAfterTheLimitAndCountTheRest) {
    // The first count just fills the list, so no remainder may be named. The second leaves exactly
    // seven files over.
    for (const std::size_t count : {max_listed_items, max_listed_items + 7}) {
        std::vector<FileFailure> failures;
        for (std::size_t k = 0; k < count; ++k) {
            failures.push_back({"Map_" + std::to_string(k) + ".ibd", "Access denied"});
        }
        const auto box = file_failures_message(failures, IbdWork::change);
        const auto listed = [&](std::size_t k) {
            // The ".ibd" straight after the number keeps Map_1 from being found inside Map_10.
            return contains(box.text, "Map_" + std::to_string(k) + ".ibd: Access denied");
        };
        // Numbering starts at 0, so max_listed_items - 1 is the last file shown and
        // max_listed_items the first one left out.
        EXPECT_TRUE(listed(max_listed_items - 1)) << count;
        EXPECT_FALSE(listed(max_listed_items)) << count;
        EXPECT_EQ(contains(box.text, "and 7 more"), count > max_listed_items) << count;
    }
}

TEST(ProblemBoxes, GameFolderBoxNamesTheRegistryValueAndWhatItHeld) {
    // With an empty root the folder's path starts at its backslash. The box must still say which
    // registry key and value to look at.
    const auto empty_root =
        game_folder_message("", {{"\\Content\\DX2\\Bitmaps", "Path not found."}});
    EXPECT_TRUE(contains(empty_root.text, game_key_path));
    EXPECT_TRUE(contains(empty_root.text, game_root_value));
    EXPECT_TRUE(contains(empty_root.text, "\\Content\\DX2\\Bitmaps: Path not found."));

    const auto moved = game_folder_message(
        "D:\\Old\\DXIW", {{"D:\\Old\\DXIW\\System\\Data", "File name is too long."}});
    // The quotes belong to the search: the value has to stand apart as the registry held it, not
    // merely as the start of the folder's path below.
    EXPECT_TRUE(contains(moved.text, "\"D:\\Old\\DXIW\""));
    EXPECT_TRUE(contains(moved.text, "D:\\Old\\DXIW\\System\\Data: File name is too long."));
}

// The command line's box after its error box: what failed, then which IBDs
// keep the changes made before it.
TEST(ProblemBoxes, RunFailureBoxTellsWhatFailedAndWhatWasChangedBefore) {
    const std::string what = ibd_failure_text({"C:\\Maps\\B.ibd", "Permission denied"});
    EXPECT_TRUE(contains(what, "C:\\Maps\\B.ibd: Permission denied"));
    EXPECT_TRUE(contains(what, phrase_game_may_be_running));

    const auto none = run_failure_message(what, {});
    EXPECT_EQ(none.title, program_title);
    // The text of the failure is carried over whole, with its own advice.
    EXPECT_TRUE(contains(none.text, what));
    EXPECT_TRUE(contains(none.text, phrase_no_ibd_changed));
    EXPECT_FALSE(contains(none.text, phrase_ibds_changed));

    const auto some = run_failure_message(what, {"C:\\Maps\\A.ibd", "C:\\Maps\\A2.ibd"});
    const auto changed_at = some.text.find(phrase_ibds_changed);
    // Stops the test here, since searching onward from npos would only report the paths as missing
    // too.
    ASSERT_NE(changed_at, std::string::npos) << some.text;
    // Searching from the heading onward proves that the paths are listed under it. "A.ibd" does
    // not occur within "A2.ibd", so each path must be there itself.
    EXPECT_NE(some.text.find("C:\\Maps\\A.ibd", changed_at), std::string::npos);
    EXPECT_NE(some.text.find("C:\\Maps\\A2.ibd", changed_at), std::string::npos);
    EXPECT_FALSE(contains(some.text, phrase_no_ibd_changed));
}

TEST(ProblemBoxes, CatalogueFailureTextTellsEachProblem) {
    const std::vector<FolderFailure> unread = {{"G:\\System\\Data", "Access denied."}};
    const auto folders = catalogue_failure_text("G:", unread, false);
    EXPECT_TRUE(contains(folders, "G:\\System\\Data: Access denied."));
    EXPECT_FALSE(contains(folders, phrase_entry_limit));
    const auto both = catalogue_failure_text("G:", unread, true);
    EXPECT_TRUE(contains(both, "G:\\System\\Data: Access denied."));
    EXPECT_TRUE(contains(both, phrase_entry_limit));
    // When the limit is the only problem, the registry value must not be blamed.
    const auto full = catalogue_failure_text("G:", {}, true);
    EXPECT_TRUE(contains(full, phrase_entry_limit));
    EXPECT_FALSE(contains(full, game_root_value));
    // An empty root is a problem in itself, even with no folder failure and no limit reached.
    EXPECT_TRUE(contains(catalogue_failure_text("", {}, false), game_root_value));
}

TEST(ProblemBoxes, EntryLimitBoxGivesTheLimit) {
    EXPECT_TRUE(contains(entry_limit_message().text, phrase_entry_limit));
    // The phrase is a text of its own, so this fails when max_entries changes and the phrase does
    // not.
    EXPECT_EQ(std::string(phrase_entry_limit), std::to_string(max_entries));
}

} // namespace
} // namespace varnwick
