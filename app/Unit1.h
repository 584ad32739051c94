#pragma once

#include "engine/MouseTravel.h"
#include "engine/RainTarget.h"
#include "engine/Unit2.h"
#include "platform/ui/Form.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Tarvex {

class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TPlatform;
class TScreenSaver;
class TTrackBar;
struct TPanelLoadTable;

// The program's one window: the canvas the rain falls on in every mode and,
// in the configuration mode, the dialog around the settings panel. Its
// layout, its components and the binding of its events come from its form
// resource; ScreenSaver1 among them turns it into what the command line
// asks for while the resource is being read.
class TForm1 : public TForm, public TRainTarget {
public:
    // The cell sizes the size label shows: the engine's own, so the panel
    // can never promise a size the rain does not use.
    static constexpr const std::array<std::int32_t, 8>& FontSizeTable = MoveTimer::CellSizeTable;

    // owner: the application, whose platform the form and its engine use.
    explicit TForm1(TComponent* owner);
    ~TForm1() override;

    // What the rain draws on: the client area, and its height.
    TCanvas& Canvas() override { return TForm::Canvas(); }
    int Height() const override { return TForm::Height(); }
    // Over the window itself where it follows another program's window.
    TGridCover GridCover() const override;
    // Not in the preview box another program gives (/p): the cells keep
    // their size in pixels there, as the box has. Where the rain follows a
    // window's size instead (X11's --root and --window-id, which are /p to
    // the host), the cells keep their size in units, as in full screen.
    bool CellsFollowDensity() const override;

    // The window's life and the input that dismisses the saver.
    void FormCreate(TObject& sender);
    void FormShow(TObject& sender);
    void FormMouseMove(TObject& sender, TShiftState shift, int x, int y);
    void FormKeyDown(TObject& sender, std::uint16_t& key, TShiftState shift);
    void FormKeyPress(TObject& sender, char& key);
    void FormCloseQuery(TObject& sender, bool& canClose);
    void FormClose(TObject& sender, TCloseAction& action);
    void Image1MouseDown(TObject& sender, TMouseButton button, TShiftState shift, int x, int y);
    void Image1MouseUp(TObject& sender, TMouseButton button, TShiftState shift, int x, int y);

    // The configuration panel.
    void LoadSettings();
    void EnableCustomControls();
    void TrackBarSizeChange(TObject& sender);
    void CheckBoxA7Click(TObject& sender);
    void Button1Click(TObject& sender);
    void butCancelClick(TObject& sender);
    void Label13Click(TObject& sender);

private:
    friend struct TPanelLoadTable;

    void FindComponents();

    TPlatform& m_platform;

    TScreenSaver* ScreenSaver1 { nullptr };
    TTrackBar* TrackBarPriority { nullptr };
    TCheckBox* CheckBoxProcIdle { nullptr };
    TTrackBar* TrackBarDensity { nullptr };
    TTrackBar* TrackBarScroll { nullptr };
    TTrackBar* TrackBarTracers { nullptr };
    TTrackBar* TrackBarErasers { nullptr };
    TTrackBar* TrackBarShocks { nullptr };
    TComboBox* ComboBoxFonts { nullptr };
    TCheckBox* CheckBoxBold { nullptr };
    TCheckBox* CheckBoxMirror { nullptr };
    TCheckBox* CheckBoxFlash { nullptr };
    TTrackBar* TrackBarSize { nullptr };
    TLabel* LabelFontSize { nullptr };
    TCheckBox* CheckBoxA1 { nullptr };
    TCheckBox* CheckBoxA2 { nullptr };
    TCheckBox* CheckBoxA3 { nullptr };
    TCheckBox* CheckBoxA4 { nullptr };
    TCheckBox* CheckBoxA5 { nullptr };
    TCheckBox* CheckBoxA6 { nullptr };
    TCheckBox* CheckBoxA7 { nullptr };
    TEdit* TextCustom { nullptr };
    TTrackBar* TrackBarOften { nullptr };
    TTrackBar* TrackBarSubtle { nullptr };
    TLabel* Label4 { nullptr };
    TLabel* Label5 { nullptr };
    TLabel* Label6 { nullptr };
    TLabel* Label18 { nullptr };
    TLabel* Label13 { nullptr };

    // Set by LoadSettings from the record; decides eleven check boxes there.
    bool FirstUse { false };
    // Declared before the engine, which holds on to it until it is gone.
    MouseTravelBudget MouseTravel;
    // The running engine; empty until the window is first shown.
    std::unique_ptr<MoveTimer> MoveTimer1;
};

} // namespace Tarvex
