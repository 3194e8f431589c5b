#include <gtest/gtest.h>

#include "support/form_fixture.h"

namespace velto {
namespace {

using test::FormTest;

TEST_F(FormTest, AboutStaysUpUntilClicked) {
    form.aboutItem.click();
    form.aboutItem.click();
    EXPECT_TRUE(form.aboutPanel.visible());
    form.hideAbout();
    EXPECT_FALSE(form.aboutPanel.visible());
}

TEST_F(FormTest, ContentsOpensTheHelpFileBesideTheProgram) {
    host.dialogs.shown.clear();
    form.helpContentsItem.click();
    EXPECT_EQ(host.dialogs.shown, (std::vector<std::string>{"help ./Velto1.hlp"}));
}

}  // namespace
}  // namespace velto
