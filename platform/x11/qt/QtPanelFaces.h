#pragma once

// The faces the dialog's widgets draw with. The panel was laid out with
// the system's Tahoma and MS Sans Serif, which a Linux desktop seldom has;
// the free faces fontconfig puts in their place are wider, and captions
// came out cut at their controls' right edges.

#include <QString>

#include <string>

namespace Tarvex {

// Registers the stand-ins of the panel's faces that fontconfig does not
// list (the metric copies of Tahoma and MS Sans Serif in the Windows
// compatibility fonts), once the Qt application exists.
void AddPanelFaces();

// The family to draw a model font name with: the name itself where Qt has
// it, else for the panel's narrow faces a close narrow one that is
// installed, else the name as it stands for fontconfig to answer.
QString PanelFamily(const std::string& name);

} // namespace Tarvex
