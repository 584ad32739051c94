// Every caption of the configuration dialog fits its control: measured with
// the widget's own font against the room its style gives the text, at the
// dialog's own scale and at twice it (a 192-dpi screen draws the same
// layout with fonts of twice the pixel size).

#include "x11/QtDialogFixture.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <string>
#include <vector>

namespace Tarvex::Testing {
namespace {

using QtDialogCaptionTest = QtDialogFixture;

struct TCaptionRoom {
    std::string Name;
    QString Caption;
    QFont Font;
    QRect Room; // where the style draws the text, in the widget
};

QRect CheckBoxRoom(const QCheckBox& box)
{
    QStyleOptionButton option;
    option.initFrom(&box);
    option.text = box.text();
    return box.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &box);
}

QRect PushButtonRoom(const QPushButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
}

// The caption's place in the frame's top line; the line itself leaves the
// frame a few pixels short of each side.
QRect GroupBoxRoom(const QGroupBox& group)
{
    QStyleOptionGroupBox option;
    option.initFrom(&group);
    option.text = group.title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.textAlignment = group.alignment();
    const QRect frame = group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, &group);
    const QRect label = group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group);
    return QRect(label.left(), label.top(), frame.right() - label.left(), label.height());
}

std::vector<TCaptionRoom> CaptionRooms(const QWidget& window)
{
    std::vector<TCaptionRoom> rooms;
    for (const QCheckBox* box : window.findChildren<QCheckBox*>()) {
        if (!box->text().isEmpty())
            rooms.push_back({ box->objectName().toStdString(), box->text(), box->font(), CheckBoxRoom(*box) });
    }
    for (const QPushButton* button : window.findChildren<QPushButton*>())
        rooms.push_back({ button->objectName().toStdString(), button->text(), button->font(), PushButtonRoom(*button) });
    for (const QGroupBox* group : window.findChildren<QGroupBox*>())
        rooms.push_back({ group->objectName().toStdString(), group->title(), group->font(), GroupBoxRoom(*group) });
    for (const QLabel* label : window.findChildren<QLabel*>())
        rooms.push_back({ label->objectName().toStdString(), label->text(), label->font(), label->contentsRect() });
    return rooms;
}

// The pixels the caption takes: its advance, or its ink where that reaches
// further (an italic or a last glyph wider than its advance).
int CaptionWidth(const QFont& font, const QString& caption)
{
    const QFontMetrics metrics(font);
    return std::max(metrics.horizontalAdvance(caption), metrics.boundingRect(caption).right() + 1);
}

QFont Scaled(QFont font, int scale)
{
    font.setPixelSize(font.pixelSize() * scale);
    return font;
}

TEST_F(QtDialogCaptionTest, EveryCaptionFitsItsControlAtOneAndTwoTimesTheScale)
{
    ShowForm();
    const std::vector<TCaptionRoom> rooms = CaptionRooms(*Window());
    // The panel's captioned check boxes, buttons, group boxes and labels.
    ASSERT_EQ(rooms.size(), 42u);
    for (const int scale : { 1, 2 }) {
        for (const TCaptionRoom& room : rooms) {
            SCOPED_TRACE(room.Name + " '" + room.Caption.toStdString() + "' at scale " + std::to_string(scale));
            const int width = CaptionWidth(Scaled(room.Font, scale), room.Caption);
            EXPECT_LE(width, room.Room.width() * scale) << "in a room of " << room.Room.width() << " at scale 1";
        }
    }
}

} // namespace
} // namespace Tarvex::Testing
