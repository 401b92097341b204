// The parameters of the host's save dialog, as the chart template save hands them.
#pragma once
#include <QString>
#include <cstdint>

class ZOpenSaveDlgParams;

namespace chart {

// A null title stands for the translated "Save As"; a template filter index
// of 0 leaves the template filter and folder out.
void fillSaveDialogParams(ZOpenSaveDlgParams& list, const QString& fileName, const QString& defaultExt,
                          const QString& defaultFileName, const QString& filter, int filterIndex,
                          const QString& title, uint32_t options, const QString& initialDir, bool ctl3D,
                          int templateFilterIndex, const QString& templateDir, const QString& securityFilters);

// The template's default name: exactly one "%d" of the translated pattern
// becomes the number; nothing else of the pattern is read as a format.
QString chartTemplateDefaultName(const QString& pattern, int number);

}  // namespace chart
