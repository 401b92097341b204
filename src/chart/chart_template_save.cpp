/*
 * Saves the current chart as a template file: it describes a save dialog as named parameters, runs
 * it through the application's shell service, and has the chart's API object write to the chosen
 * path. The chart and the shell service are obtained before the dialog opens, so the user is not
 * asked for a name that could not be used. A missing object, a dialog without a positive state or
 * an empty path all end in kFail.
 */
#include "chart/chart_template_save.h"

#include "bridges/open_save_dlg_params.h"
#include "chart/chart_command_handle.h"
#include "frame/dg_trans_caption.h"
#include "host/command.h"
#include "host/dialog_host.h"
#include "host/layer.h"
#include "host/ro_strings.h"

namespace chart {

namespace {

constexpr uint32_t kFileSaveDialog = 12289;
constexpr uint32_t kTemplateSaveOptions = 0x86006;

QString _tr(const char* english, const char* key) {
    return ZDgTransCaption::tr("vux_chart", english, key).text();
}

}  // namespace

// Passes the settings as named text or boolean entries. A null title is replaced by the translated
// "Save As", while an empty but non-null title is kept.
void fillSaveDialogParams(ZOpenSaveDlgParams& list, const QString& fileName, const QString& defaultExt,
                          const QString& defaultFileName, const QString& filter, int filterIndex,
                          const QString& title, uint32_t options, const QString& initialDir, bool ctl3D,
                          int templateFilterIndex, const QString& templateDir, const QString& securityFilters) {
    list.AddParam(QStringLiteral("Title"),
                  title.isNull() ? ZDgTransCaption::tr("vux_vuxcomm", "Save As", "_vux_SaveDiagTitle").text() : title);
    // Options travel as hexadecimal text with a prefix, so 0x86006 is sent as "0x86006".
    list.AddParam(QStringLiteral("Options"), QStringLiteral("0x") + QString::number(options, 16));
    list.AddParam(QStringLiteral("FilterIndex"), QString::number(filterIndex));
    list.AddParam(QStringLiteral("FileName"), fileName);
    list.AddParam(QStringLiteral("DefaultExt"), defaultExt);
    list.AddParam(QStringLiteral("DefaultFileName"), defaultFileName);
    list.AddBoolParam(QStringLiteral("Ctl3D"), ctl3D);
    list.AddParam(QStringLiteral("Filter"), filter);
    list.AddParam(QStringLiteral("InitialDir"), initialDir);
    // An index of 0 leaves out both template entries, as happens for the chart template dialog.
    if (templateFilterIndex != 0) {
        list.AddParam(QStringLiteral("TemplateFilterIndex"), QString::number(templateFilterIndex));
        list.AddParam(QStringLiteral("TemplateDir"), templateDir);
    }
    list.AddParam(QStringLiteral("SecurityFilters"), securityFilters);
}

// Puts the number in place of the first %d: "Chart%d" with 1 gives "Chart1". A translated pattern
// without %d comes back unchanged.
QString chartTemplateDefaultName(const QString& pattern, int number) {
    QString name = pattern;
    const int at = name.indexOf(QLatin1String("%d"));
    if (at >= 0) name.replace(at, 2, QString::number(number));
    return name;
}

HRESULT ZCTCommandHandle::saveChartTemplate() {
    ZCTShapeTreeControl* tree = chartTreeControl();
    zv_comptr<IZCTApiChart> apiChart;
    if (!tree || FAILED(tree->GetApiChart(apiChart.put())) || !apiChart) return status::kFail;
    IZApplication* app = m_context ? m_context->getApplication() : nullptr;
    IZShellService* executor = app ? app->getShellService() : nullptr;
    if (!executor) return status::kFail;

    ZOpenSaveDlgParams list;
    fillSaveDialogParams(
        list, chartTemplateDefaultName(_tr("Chart%d", "CHART_VUX_Cmd_SaveAsChartTemplate_Name"), 1),
        QStringLiteral("crtx"), QString(),
        _tr("Chart Template Files(*.crtx)|*.crtx", "CHART_VUX_Cmd_SaveAsChartTemplate_Filter"), 1,
        _tr("Save Chart Template", "CHART_VUX_Cmd_SaveAsChartTemplate"), kTemplateSaveOptions,
        getChartTemplatesPath(), false, 0, QString(), QString());
    list.AddBoolParam(QStringLiteral("CanCustom"), false);
    list.AddParam(QStringLiteral("BusinessFrom"), QStringLiteral("FD_Vux_SaveAsChartTemplate"));

    IZShellResult* raw = nullptr;
    const HRESULT hr = executor->executeCommand(kFileSaveDialog, &list, nullptr, 0, 0, &raw);
    // Adopted before the checks, so the early returns below need no release by hand.
    zv_comptr<IZShellResult> result = zv_comptr<IZShellResult>::adopt(raw);
    if (FAILED(hr) || !result || result->getState() <= 0) return status::kFail;
    zv_comptr<IROStringsMap> values;
    if (FAILED(result->QueryInterface(::iids::IROStringsMap, values.putVoid())) || !values) return status::kFail;
    BSTR names = nullptr;
    if (FAILED(values->ValueOf(u"FileNames", &names))) {
        // SysFreeString accepts null, so this is fine even if the failed call left names unset.
        SysFreeString(names);
        return status::kFail;
    }
    // The path has to be built before the string is freed on the next line.
    const QString path = qstringFromBstr(names);
    SysFreeString(names);
    if (path.isEmpty()) return status::kFail;
    return apiChart->SaveChartTemplate(path);
}

}  // namespace chart
