/*
 * Clicks the About and Help items of a whole window and checks the panel and the dialog they bring
 * up.
 */
#include <gtest/gtest.h>

#include "support/form_fixture.h"

namespace velto {
namespace {

using test::FormTest;

TEST_F(FormTest, AboutStaysUpUntilClicked) {
    form.chrome.aboutItem.click();
    // A second click must not toggle the panel away.
    form.chrome.aboutItem.click();
    EXPECT_TRUE(form.chrome.aboutPanel.visible());
    form.chrome.hideAbout();
    EXPECT_FALSE(form.chrome.aboutPanel.visible());
}

TEST_F(FormTest, ContentsOpensTheHelpFileBesideTheProgram) {
    host.dialogs.shown.clear();
    form.chrome.helpContentsItem.click();
    EXPECT_EQ(host.dialogs.shown, (std::vector<std::string>{"help ./Velto1.hlp"}));
}

}  // namespace
}  // namespace velto
