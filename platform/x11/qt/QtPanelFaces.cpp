#include "platform/x11/qt/QtPanelFaces.h"

#include "platform/x11/qt/QtText.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

#include <array>

namespace Tarvex {

namespace {

struct TStandIn {
    const char* Family;
    const char* File;
};

// Debian's fonts-wine keeps these out of fontconfig's folders; their
// advances are those of the faces they copy, which the layout was made for.
constexpr const char* WineFontFolder = "/usr/share/wine/fonts/";
constexpr std::array<TStandIn, 3> StandIns { {
    { "Tahoma", "tahoma.ttf" },
    { "Tahoma", "tahomabd.ttf" },
    { "MS Sans Serif", "ms_sans_serif.ttf" },
} };

bool IsPanelFace(const QString& family)
{
    static const QStringList narrow { "Tahoma", "MS Sans Serif", "Microsoft Sans Serif" };
    return narrow.contains(family, Qt::CaseInsensitive);
}

} // namespace

void AddPanelFaces()
{
    // Asked before any is added, so that a family's bold file follows its
    // regular one.
    std::array<bool, StandIns.size()> missing {};
    for (std::size_t i = 0; i < StandIns.size(); ++i)
        missing[i] = !QFontDatabase::hasFamily(StandIns[i].Family);
    for (std::size_t i = 0; i < StandIns.size(); ++i) {
        const QString path = QString::fromLatin1(WineFontFolder) + QString::fromLatin1(StandIns[i].File);
        if (missing[i] && QFile::exists(path))
            QFontDatabase::addApplicationFont(path);
    }
}

// Without the stand-ins, faces narrower than Tahoma: with every wider face
// measured here (DejaVu Sans and its condensed cut, Liberation Sans), the
// code-range check boxes lose their last letter.
QString PanelFamily(const std::string& name)
{
    const QString family = ToQString(name);
    if (!IsPanelFace(family) || QFontDatabase::hasFamily(family))
        return family;
    for (const char* substitute : { "Tahoma", "MS Sans Serif", "Liberation Sans Narrow", "Nimbus Sans Narrow" }) {
        if (QFontDatabase::hasFamily(substitute))
            return substitute;
    }
    return family;
}

} // namespace Tarvex
