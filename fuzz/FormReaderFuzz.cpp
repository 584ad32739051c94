// Reading a form resource into a form: the platform's controls and the
// screen-saver host, as Form1 has them, on a form whose host only hands
// out window numbers. Any text is read or refused with EResourceError
// naming its line, and the half-read form is freed cleanly.

#include "fuzz/FuzzInput.h"
#include "host/ScreenSaver.h"
#include "platform/ui/Form.h"
#include "platform/ui/resource/FormResource.h"

namespace {

using namespace Tarvex;

class TNumberingFormHost final : public TFormHost {
public:
    TWindowHandle CreateFormWindow(TForm&) override { return ++m_last; }
    void DestroyFormWindow(TForm&) override { }
    TSize FrameExtent(TFormBorderStyle style) const override
    {
        return style == TFormBorderStyle::bsNone ? TSize { 0, 0 } : TSize { 16, 39 };
    }
    void ShowFormWindow(TForm&, bool) override { }
    TRect MaximizedBounds(TFormBorderStyle) const override { return { 0, 0, 640, 480 }; }

private:
    TWindowHandle m_last { 0x100 };
};

// Form1's handler names, each with its event type.
THandlerTable Form1Handlers()
{
    THandlerTable handlers;
    for (const char* name : { "FormCreate", "FormShow", "TrackBarSizeChange", "CheckBoxA7Click", "Button1Click",
             "butCancelClick", "Label13Click" })
        handlers.Add(name, TNotifyEvent([](TObject&) {}));
    handlers.Add("FormMouseMove", TMouseMoveEvent([](TObject&, TShiftState, int, int) {}));
    handlers.Add("FormKeyDown", TKeyEvent([](TObject&, std::uint16_t&, TShiftState) {}));
    handlers.Add("FormKeyPress", TKeyPressEvent([](TObject&, char&) {}));
    handlers.Add("FormCloseQuery", TCloseQueryEvent([](TObject&, bool&) {}));
    handlers.Add("FormClose", TCloseEvent([](TObject&, TCloseAction&) {}));
    handlers.Add("Image1MouseDown", TMouseEvent([](TObject&, TMouseButton, TShiftState, int, int) {}));
    handlers.Add("Image1MouseUp", TMouseEvent([](TObject&, TMouseButton, TShiftState, int, int) {}));
    return handlers;
}

TComponentClasses Form1Classes()
{
    TComponentClasses classes = TComponentClasses::Standard();
    TScreenSaver::Register(classes);
    return classes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const THandlerTable handlers = Form1Handlers();
    static const TComponentClasses classes = Form1Classes();
    TNumberingFormHost host;
    TForm form(nullptr, host, nullptr);
    try {
        ReadFormResource(form, Fuzz::TextOf(data, size), handlers, classes);
    } catch (const EResourceError& error) {
        Fuzz::Check(std::string_view(error.what()).starts_with("line "), "a refusal names its line");
    }
    return 0;
}
