#include <gtest/gtest.h>

#include "support/form_fixture.h"

namespace velto {
namespace {

using test::FormTest;

TEST_F(FormTest, AboutStaysUpUntilClicked) {
    form.mnuAbout.click();
    form.mnuAbout.click();
    EXPECT_TRUE(form.About.visible());
    form.About_Click();
    EXPECT_FALSE(form.About.visible());
}

TEST_F(FormTest, ContentsOpensTheHelpFileBesideTheProgram) {
    host.dialogs.shown.clear();
    form.mnuVelto.click();
    EXPECT_EQ(host.dialogs.shown, (std::vector<std::string>{"help ./Velto1.hlp"}));
}

}  // namespace
}  // namespace velto
