// The application's command-parameter store: typed values that one part of
// the application leaves for a command under a numbered key, or that a
// command leaves for it.
#pragma once
#include <QString>
#include <QVector>
#include <cstdint>
#include <functional>

#include "com.h"
#include "filter_medium.h"

namespace oldapi {
struct VuxFont2;
struct VuxParagraphFormat2;
}  // namespace oldapi

namespace cmdparam {
constexpr int32_t kFontName = 28;    // an integer and a name
constexpr int32_t kFontDialog = 30;  // a call that takes the font in place of the font dialog
constexpr int32_t kParagraphDialog = 31;  // a call that takes the paragraph format in place of its dialog
constexpr int32_t kTextFormat = 26;  // the application and the text format a painting applied
}  // namespace cmdparam

struct IZApplication;

struct CommandParamValue {
    enum Kind : int32_t { kInteger = 0, kString = 1, kFontCall = 2, kParagraphCall = 3, kApplication = 4, kMedium = 5 };
    Kind kind = kInteger;
    int32_t integer = 0;
    QString string;
    std::function<HRESULT(oldapi::VuxFont2*)> fontCall;
    std::function<HRESULT(oldapi::VuxParagraphFormat2*)> paragraphCall;
    IZApplication* application = nullptr;  // not referenced
    // A medium's kind and its data, with the value's own reference.
    uint32_t mediumType = 0;
    zv_comptr<IUnknown> mediumData;

    static CommandParamValue ofInteger(int32_t v) {
        CommandParamValue out;
        out.integer = v;
        return out;
    }
    static CommandParamValue ofString(const QString& v) {
        CommandParamValue out;
        out.kind = kString;
        out.string = v;
        return out;
    }
    static CommandParamValue ofFontCall(std::function<HRESULT(oldapi::VuxFont2*)> call) {
        CommandParamValue out;
        out.kind = kFontCall;
        out.fontCall = std::move(call);
        return out;
    }
    static CommandParamValue ofParagraphCall(std::function<HRESULT(oldapi::VuxParagraphFormat2*)> call) {
        CommandParamValue out;
        out.kind = kParagraphCall;
        out.paragraphCall = std::move(call);
        return out;
    }
    static CommandParamValue ofApplication(IZApplication* app) {
        CommandParamValue v;
        v.kind = kApplication;
        v.application = app;
        return v;
    }
    // The value holds a reference of its own on the medium's data.
    static CommandParamValue ofMedium(const tagFILTERMEDIUM& medium) {
        CommandParamValue v;
        v.kind = kMedium;
        v.mediumType = medium.type;
        v.mediumData = zv_comptr<IUnknown>(medium.data);
        return v;
    }
};

struct IZCommandParamStore {
    virtual ~IZCommandParamStore() = default;
    // True while the store supplies the values it holds to the commands
    // (a recorded action being replayed, say).
    virtual bool isSupplying() = 0;
    virtual bool hasKey(int32_t key) = 0;
    // The values stored under the key, in order; empty when none.
    virtual QVector<CommandParamValue> values(int32_t key) = 0;
    // Hands the store the values of a command for the key.
    virtual HRESULT setValues(int32_t key, const QVector<CommandParamValue>& values) = 0;
};
