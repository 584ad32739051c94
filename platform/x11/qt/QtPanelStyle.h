#pragma once

// Qt's "Windows" style with the one metric the panel's layout depends on
// set as the system draws it: a check box's caption starts 4 pixels after
// its 13-pixel box (Qt's style leaves 6, which took two pixels from every
// caption the layout had sized to the pixel).

#include <QProxyStyle>

namespace Tarvex {

class TQtPanelStyle final : public QProxyStyle {
public:
    TQtPanelStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
};

} // namespace Tarvex
