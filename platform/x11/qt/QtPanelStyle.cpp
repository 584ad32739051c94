/*
 * Builds on Qt's built-in Windows style and answers one metric itself, passing other metric
 * queries on to that base.
 */
#include "platform/x11/qt/QtPanelStyle.h"

#include <QStyleFactory>

namespace Tarvex {

TQtPanelStyle::TQtPanelStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows")))
{
}

int TQtPanelStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_CheckBoxLabelSpacing)
        return 4;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

} // namespace Tarvex
