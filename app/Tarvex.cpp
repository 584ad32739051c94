#include "app/Tarvex.h"

#include "app/Unit1.h"
#include "platform/ui/Application.h"

#include <utility>

namespace Tarvex {

// The host finds the application's own window by its title, so the title
// is set before Form1 (and with it the host) is made. The application owns
// Form1 and Form1 its components, so leaving this scope frees them in that
// order: the engine is joined with the form, and the host's destructor
// gives the system back what the mode changed.
int Tarvex(TPlatform& platform, std::vector<std::string> arguments, std::function<void(TApplication&)> onIdle)
{
    TApplication application(platform, std::move(arguments));
    application.Initialize();
    application.SetTitle("Tarvex");
    application.CreateForm<TForm1>();
    if (onIdle)
        application.OnIdle = [&application, onIdle = std::move(onIdle)] { onIdle(application); };
    application.Run();
    return 0;
}

} // namespace Tarvex
