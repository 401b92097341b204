// Status codes shared by the host and the library.
#pragma once
#include <cstdint>

using HRESULT = int32_t;

namespace status {
constexpr HRESULT S_OK_ = 0;
constexpr HRESULT S_FALSE_ = 1;
constexpr HRESULT kAcceptDrag = 2;            // a handler takes the drag offered by 0x10A
constexpr HRESULT kNotHandled = 0x20001;      // the event or command was not handled: pass it on
constexpr HRESULT kHandledStop = 0x20002;
constexpr HRESULT kNotImpl = static_cast<HRESULT>(0x80004001);
constexpr HRESULT kNoInterface = static_cast<HRESULT>(0x80004002);
constexpr HRESULT kPointer = static_cast<HRESULT>(0x80004003);
constexpr HRESULT kAbort = static_cast<HRESULT>(0x80004004);
constexpr HRESULT kFail = static_cast<HRESULT>(0x80004005);
constexpr HRESULT kUnexpected = static_cast<HRESULT>(0x8000FFFF);
constexpr HRESULT kOutOfMemory = static_cast<HRESULT>(0x8007000E);
constexpr HRESULT kInvalidArg = static_cast<HRESULT>(0x80070057);
constexpr HRESULT kAccessDenied = static_cast<HRESULT>(0x80070005);
constexpr HRESULT kClassNotRegistered = static_cast<HRESULT>(0x80040154);  // an OLE server is missing
constexpr HRESULT kBadClassString = static_cast<HRESULT>(0x800401F3);      // no class identifier text
constexpr HRESULT kMemberNotFound = static_cast<HRESULT>(0x80020002);
}  // namespace status

inline constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
inline constexpr bool FAILED(HRESULT hr) { return hr < 0; }
