#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

#include "../src/host/ole_registry.h"

namespace hostsim {

class Host;

// One registered class: what the registry calls of src/host/ole_registry.h answer.
struct OleClass {
    QString clsid;  // braced, upper case
    QString progId;
    QString shortType, fullType;
    QVector<OLEVERB> verbs;
    QStringList categories;  // braced, upper case
    QString storageClass;    // the class an object's storage carries; empty: clsid
};

// The portable OLE registry: a class table, empty by default. The classes of
// ControlServices::registered are known to ProgIDFromCLSID as well.
class OleRegistry {
public:
    explicit OleRegistry(Host* host) : m_host(host) {}
    QVector<OleClass> classes;
    // An ActiveX control: the control category, a full user type, no verbs.
    void addControl(const QString& clsid, const QString& progId, const QString& fullType);
    const OleClass* find(const CLSID& clsid) const;
    const OleClass* findProgId(const QString& progId) const;  // letter case ignored

    // The registry of the newest host still alive; null when there is none.
    static OleRegistry* current();
    Host* host() const { return m_host; }

private:
    Host* m_host;
};

// The braced upper-case text of a class identifier.
QString clsidText(const GUID& g);

}  // namespace hostsim
