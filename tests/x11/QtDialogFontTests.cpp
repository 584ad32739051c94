// The Font box over this machine's own font list: the name a record holds
// is shown and comes back from OK as it was wherever fontconfig draws it
// with an installed face of its metrics; a name with no such face selects
// nothing, and OK stores the empty name that reads back as "Courier New".

#include "x11/QtDialogFixture.h"

#include "platform/linux/FontconfigFamilies.h"

#include <QComboBox>
#include <QTest>

#include <algorithm>
#include <optional>
#include <string>

namespace Tarvex::Testing {
namespace {

using QtDialogFontTest = QtDialogFixture;

struct TFontCase {
    const char* Name;
    std::optional<std::string> Stored; // none: no settings at all
    const char* Shown;
    const char* Kept;
};

TEST_F(QtDialogFontTest, OkStoresTheShownFontAndAFaceDrawnByItsMetricTwinIsShown)
{
    const std::vector<std::string> fonts = FontconfigFamilies();
    // The set-up script installs the free twins of the two faces below.
    ASSERT_NE(std::ranges::find(fonts, "Liberation Mono"), fonts.end());
    ASSERT_NE(std::ranges::find(fonts, "Liberation Serif"), fonts.end());
    Platform.HeadlessScreen().SetFonts(fonts);

    const TFontCase cases[] = {
        { "first use", std::nullopt, "Courier New", "Courier New" },
        { "the first-use face", "Courier New", "Courier New", "Courier New" },
        { "another twinned face", "Times New Roman", "Times New Roman", "Times New Roman" },
        { "an installed face", "Liberation Mono", "Liberation Mono", "Liberation Mono" },
        { "an empty name", "", "Courier New", "Courier New" },
        { "a face with no twin", "No Such Face", "", "" },
    };
    for (const TFontCase& font : cases) {
        SCOPED_TRACE(font.Name);
        Store.Clear();
        if (font.Stored)
            TStoredRecord().Set("FontName", font.Stored->c_str()).StoreIn(Store);
        QString shown;
        RunProgram({ "/c" },
            { UntilDialogUp(), Do([&](TApplication& application) {
                 QWidget* window = QWidget::find(static_cast<WId>(MainForm(application).Handle()));
                 shown = window->findChild<QComboBox*>("ComboBoxFonts")->currentText();
                 QTest::mouseClick(window->findChild<QWidget*>("Button1"), Qt::LeftButton);
             }) });
        EXPECT_EQ(shown.toStdString(), font.Shown);
        EXPECT_EQ(Store.Get(Settings::KeyPath, "FontName"), Sz(font.Kept));
    }
}

} // namespace
} // namespace Tarvex::Testing
