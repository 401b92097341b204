// The equation queries of the application's active window: the window
// gives its document (by a yes/no query, one of two), the document its
// content, the content the range object that lists the equations of a
// character range, and an equation its kind and its functions.
#pragma once
#include <cstdint>

#include "com.h"

// A function of an equation: its type is the host's equation-function
// enumeration (1 accent ... 22 literal text).
struct IZDocOMathFunction : IUnknown {
    virtual int32_t type() = 0;
};

// What an equation of two or more functions gives to ask for its function.
struct IZDocOMathFunctions : IUnknown {
    // With a reference; null when none is available.
    virtual HRESULT function(IZDocOMathFunction** out) = 0;
};

struct IZDocOMath : IUnknown {
    // Fails when the equation does not answer.
    virtual HRESULT kind(int32_t* out) = 0;
    virtual int32_t functionCount() = 0;
    // With a reference; null when none is available.
    virtual HRESULT function(IZDocOMathFunction** out) = 0;
    virtual HRESULT functions(IZDocOMathFunctions** out) = 0;
};

struct IZDocOMaths : IUnknown {
    virtual int32_t count() = 0;
    // index from 1, with a reference.
    virtual HRESULT item(int32_t index, IZDocOMath** out) = 0;
};

// The range object of a document's content that answers equation queries.
struct IZDocMathRange : IUnknown {
    // The equations of the characters [start - 1, start - 1 + length) (start
    // from 1), with a reference.
    virtual HRESULT oMaths(int32_t start, int32_t length, IZDocOMaths** out) = 0;
};

struct IZDocContent : IUnknown {
    virtual HRESULT mathRange(IZDocMathRange** out) = 0;
};

struct IZWindowDocument : IUnknown {
    virtual HRESULT content(IZDocContent** out) = 0;
};

struct IZAppWindow : IUnknown {
    // Which of the two document queries gives the window's document.
    virtual bool showsProtectedView() = 0;
    virtual HRESULT document(IZWindowDocument** out) = 0;
    virtual HRESULT protectedViewDocument(IZWindowDocument** out) = 0;
};
