// The application's command-parameter store: typed values that one part of
// the application leaves for a command under a numbered key, or that a
// command leaves for it.
#pragma once
#include <QString>
#include <QVector>
#include <cstdint>
#include <functional>

#include "com.h"

namespace oldapi {
struct VuxFont2;
struct VuxParagraphFormat2;
}  // namespace oldapi

namespace cmdparam {
constexpr int32_t kFontName = 28;    // an integer and a name
constexpr int32_t kFontDialog = 30;  // a call that takes the font in place of the font dialog
constexpr int32_t kParagraphDialog = 31;  // a call that takes the paragraph format in place of its dialog
}  // namespace cmdparam

struct CommandParamValue {
    enum Kind : int32_t { kInteger = 0, kString = 1, kFontCall = 2, kParagraphCall = 3 };
    Kind kind = kInteger;
    int32_t integer = 0;
    QString string;
    std::function<HRESULT(oldapi::VuxFont2*)> fontCall;
    std::function<HRESULT(oldapi::VuxParagraphFormat2*)> paragraphCall;

    static CommandParamValue ofInteger(int32_t v) { return {kInteger, v, QString(), {}, {}}; }
    static CommandParamValue ofString(const QString& v) { return {kString, 0, v, {}, {}}; }
    static CommandParamValue ofFontCall(std::function<HRESULT(oldapi::VuxFont2*)> call) {
        return {kFontCall, 0, QString(), std::move(call), {}};
    }
    static CommandParamValue ofParagraphCall(std::function<HRESULT(oldapi::VuxParagraphFormat2*)> call) {
        return {kParagraphCall, 0, QString(), {}, std::move(call)};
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
