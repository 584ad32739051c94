/*
 * Passes each text to the module's boxes that Boxes() makes on its first call; when that gives
 * null, the text is written to the stream instead.
 */
#include "platform/x11/ModuleDialogs.h"

#include <exception>
#include <ostream>

namespace Tarvex {

TDialogs* TX11ModuleDialogs::Boxes()
{
    if (!m_loadTried) {
        // Set before the attempt, so that a failed load is neither tried nor reported again.
        m_loadTried = true;
        try {
            m_module.emplace();
            m_boxes = m_module->Entries().MakeMessageBoxes();
        } catch (const std::exception& error) {
            m_errors << "tarvex: " << error.what() << '\n';
        }
    }
    return m_boxes.get();
}

void TX11ModuleDialogs::ShowInformation(std::string_view text)
{
    if (TDialogs* boxes = Boxes())
        boxes->ShowInformation(text);
    else
        m_errors << "tarvex: " << text << '\n';
}

void TX11ModuleDialogs::ShowError(std::string_view text)
{
    if (TDialogs* boxes = Boxes())
        boxes->ShowError(text);
    else
        m_errors << "tarvex: error: " << text << '\n';
}

} // namespace Tarvex
