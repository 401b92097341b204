#pragma once
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "log.h"

namespace hostsim {

// The runtime library's process-wide state: settings, feature switches,
// translation table, application name, mobile mode and the monotonic clock.
struct Runtime {
    QMap<QString, QVariant> settings;      // "section/key"
    QMap<QString, bool> features;
    QSet<uint32_t> featureStates;          // _vux_QueryFeatureState: the numbers on (none)
    QHash<QString, QString> translations;  // "context\x1fkey" -> text
    QString appName = QStringLiteral("wpp");
    bool mobile = false;
    bool pointerOverWindow = true;         // _vux_PointerOverWindow
    bool hardwareAccelerated = false;      // zpt::isHardwareAccelerated (`set hardware-accelerated on|off`)
    // zrt::auth::prehook: every policy is allowed unless named here
    // (policies asked: CoopVbaEnable).
    QSet<QString> refusedPolicies;
    double logicalDpi = 96.0;              // drawing::dpiScaled
    double devicePixelRatio = 1.0;         // zrt::devicePixelRatio (`set dpr R`)
    double clock = 1000.0;                 // seconds
    Log trLog;                             // "tr CONTEXT KEY"
    bool referenceAlignTag = false;        // dg_utils::SetReferenceAlignTag's last value
    Log utilLog;                           // "referenceAlign true|false"
    // Opl/DmlConvertToVuxShapeType: a gallery item's type -> auto-shape type (identity when absent)
    QHash<int, int> oplShapeTypes, dmlShapeTypes;
    bool xqEdition = false;                // ZXQUtils::IsXQVersion
    // zrt::i18n::getFilePath: the folder relative paths are resolved under
    // (by default "vuxsim-data" in the working directory, which need not exist).
    QString dataFolder;
    // Relative names of picture, movie and sound files are opened under this
    // folder (empty: the working directory); mediaPath gives the name to open.
    QString mediaFolder;
    QString mediaPath(const QString& name) const;
    // chart::getChartTemplatesPath: the folder of the user's chart templates.
    QString chartTemplatesFolder = QStringLiteral("vuxsim-data/templates/charts");
    // The macro environment (macro_policy.cpp): installed, and the UI language.
    bool vbeInstalled = true;
    uint32_t uiLanguage = 0x409;
    // The font library (font_library.cpp): the faces it finds by name and the
    // system's font families, compared without regard to case.
    QStringList fontFaces{QStringLiteral("Arial"), QStringLiteral("Calibri"), QStringLiteral("Times New Roman")};
    QStringList fontFamilies;
    // The library loader (ink_values.cpp): off, it finds nothing. Each path
    // asked for is kept and logged `library NAME absolute|relative`.
    bool libraryLoads = true;
    QStringList libraryPaths;
    Log libraryLog;
    static Runtime& instance();
    void reset();
    void setTranslation(const QString& context, const QString& key, const QString& text);
    QString translation(const QString& context, const QString& key, const QString& fallback) const;
};

}  // namespace hostsim
