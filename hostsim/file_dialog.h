// The host's file dialogs, open (command 12295) and save (12289): each reads
// the parameter list it is handed, the user picks names, and its result holds
// them under "FileNames".
#pragma once
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>
#include <functional>

#include "../src/host/dialog_host.h"

namespace hostsim {

class Host;

class FileDialog {
public:
    static constexpr uint32_t kCommand = 12295;
    static constexpr uint32_t kSaveCommand = 12289;
    using Params = QVector<QPair<QString, QString>>;

    explicit FileDialog(Host* host, uint32_t command = kCommand) : m_host(host), m_command(command) {}
    uint32_t command() const { return m_command; }

    // The parameters of the last opening, in the order handed, and how often it opened.
    Params lastParams;
    int openCount = 0;
    // The first value of a key in lastParams; null when absent.
    QString param(const QString& key) const;

    // The names the user picks (none by default); onOpen, when set, picks
    // instead, seeing the parameters. A scripted answer picks for one run.
    QStringList fileNames;
    std::function<QStringList(const Params&)> onOpen;
    void answerNext(const QStringList& names);

    // The run of the shell service (shell_service.cpp) once the state is known.
    HRESULT run(IUnknown* param, int32_t state, IZShellResult** result);

private:
    Host* m_host;
    uint32_t m_command;
    QStringList m_next;
    bool m_hasNext = false;
};

}  // namespace hostsim
