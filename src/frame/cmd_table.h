// The rows a command handler keeps of its commands: one row per command with
// its named ID (host/command_ids.h), the kinds it is registered under (in the
// order they are made, each with its extra value), the handler's action and
// argument, the undo caption and the handler's state rules. Registration,
// Exec, Get, the caption lookup and the checks walk these rows.
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/command.h"
#include "host/status.h"

namespace cmdtable {

// One registration: a kind (cmdkind) and the extra value the dispatcher keeps.
struct Reg {
    uint32_t kind = 0;
    int32_t extra = 0;
    constexpr Reg() = default;
    constexpr Reg(uint32_t k, int32_t e = 0) : kind(k), extra(e) {}
};

constexpr int kMaxRegs = 6;

// A command's registrations, in order; the first kind 0 ends them.
struct Regs {
    Reg at[kMaxRegs];
    constexpr int count() const {
        int n = 0;
        while (n < kMaxRegs && at[n].kind != 0) ++n;
        return n;
    }
    constexpr bool has(uint32_t kind) const {
        for (int i = 0; i < count(); ++i)
            if (at[i].kind == kind) return true;
        return false;
    }
};

template <class... K>
constexpr Regs regs(K... kinds) {
    static_assert(sizeof...(K) <= kMaxRegs, "a command is registered under at most six kinds");
    return Regs{{Reg(kinds)...}};
}

// The caption of one sub-value of a command whose sub-values step differently.
struct SubCaption {
    int32_t subValue;
    const char* key;
    const char* english;
};

// The undo caption: the command's own (key null: no undo step of its own),
// and those of its sub-values.
struct Caption {
    const char* key = nullptr;
    const char* english = nullptr;
    const SubCaption* subs = nullptr;
    int subCount = 0;
    constexpr bool present() const { return key != nullptr || subCount > 0; }
};

constexpr Caption caption(const char* key, const char* english) { return Caption{key, english, nullptr, 0}; }
template <size_t N>
constexpr Caption captions(const SubCaption (&subs)[N]) {
    return Caption{nullptr, nullptr, subs, int(N)};
}

// The state rules of a row: each names a rule of the handler's own (0: none).
struct Rules {
    uint8_t enable = 0;
    uint8_t check = 0;
    uint8_t visible = 0;
    constexpr bool any() const { return enable != 0 || check != 0 || visible != 0; }
};

constexpr Rules rules(uint8_t enable, uint8_t check = 0, uint8_t visible = 0) { return Rules{enable, check, visible}; }

struct Row {
    uint32_t id;
    Regs regs;
    uint8_t action;  // the handler's action (its own enumeration; 0: none)
    int32_t arg;     // the action's argument
    Caption undo;
    Rules rules;
    constexpr Row(uint32_t id_, Regs regs_, uint8_t action_ = 0, int32_t arg_ = 0, Caption undo_ = {},
                  Rules rules_ = {})
        : id(id_), regs(regs_), action(action_), arg(arg_), undo(undo_), rules(rules_) {}
};

// A handler's rows, as the module and the checks walk them.
struct Table {
    const Row* rows = nullptr;
    size_t count = 0;
    constexpr const Row* begin() const { return rows; }
    constexpr const Row* end() const { return rows + count; }
    // The index of the command's row; -1 for none.
    constexpr int indexOf(uint32_t id) const {
        for (size_t i = 0; i < count; ++i)
            if (rows[i].id == id) return int(i);
        return -1;
    }
    constexpr const Row* find(uint32_t id) const {
        const int i = indexOf(id);
        return i < 0 ? nullptr : rows + i;
    }
    // The registrations of all the rows.
    constexpr int registrations() const {
        int n = 0;
        for (size_t i = 0; i < count; ++i) n += rows[i].regs.count();
        return n;
    }
};

template <size_t N>
constexpr Table table(const Row (&rows)[N]) {
    return Table{rows, N};
}

// One step of a registration order that interleaves handlers: the row of a
// handler's command, with all its registrations (kind 0) or with the one kind
// given. Handler is the order's own name for a handler.
template <class Handler>
struct Step {
    Handler handler;
    uint32_t id;
    uint32_t kind = 0;
};

// The registrations a step makes; -1 for a step without its row, or whose
// kind is not one of the row's.
template <class Handler, class RowsOf>
constexpr int stepCount(const Step<Handler>& step, RowsOf rowsOf) {
    const Table rows = rowsOf(step.handler);
    const int at = rows.indexOf(step.id);
    if (at < 0 || rows.rows[at].regs.count() == 0) return -1;
    if (step.kind == 0) return rows.rows[at].regs.count();
    return rows.rows[at].regs.has(step.kind) ? 1 : -1;
}

// The registrations an order makes; -1 when a step has no registration to make.
template <class Handler, size_t N, class RowsOf>
constexpr int stepsCount(const Step<Handler> (&steps)[N], RowsOf rowsOf) {
    int n = 0;
    for (const Step<Handler>& step : steps) {
        const int made = stepCount(step, rowsOf);
        if (made < 0) return -1;
        n += made;
    }
    return n;
}

// The rows of an order's steps, found when the program is compiled, so that a
// layer's bring-up searches no table: at[i] is steps[i]'s row, null when its
// handler has none.
template <size_t N>
struct StepRows {
    const Row* at[N];
};

template <class Handler, size_t N, class RowsOf>
constexpr StepRows<N> stepRows(const Step<Handler> (&steps)[N], RowsOf rowsOf) {
    StepRows<N> rows{};
    for (size_t i = 0; i < N; ++i) rows.at[i] = rowsOf(steps[i].handler).find(steps[i].id);
    return rows;
}

// The registrations of an order (its rows from stepRows), each with the
// handler handlerOf gives for its step just before it is made. Every one is
// attempted and the dispatcher's answers are not checked.
template <class Handler, size_t N, class HandlerOf>
HRESULT registerSteps(ICommandDispatcher* dispatcher, const Step<Handler> (&steps)[N], const StepRows<N>& rows,
                      HandlerOf handlerOf) {
    if (!dispatcher) return status::kInvalidArg;
    for (size_t s = 0; s < N; ++s) {
        const Step<Handler>& step = steps[s];
        const Row* row = rows.at[s];
        if (!row) continue;
        ICommandHandle* handler = handlerOf(step.handler);
        for (int i = 0; i < row->regs.count(); ++i) {
            const Reg& reg = row->regs.at[i];
            if (step.kind == 0 || reg.kind == step.kind) dispatcher->Register(row->id, reg.kind, handler, reg.extra);
            if (step.kind != 0 && reg.kind == step.kind) break;
        }
    }
    return status::S_OK_;
}

// The registrations of rows, in row order; every one is attempted and the
// dispatcher's answers are not checked.
inline HRESULT registerRows(ICommandDispatcher* dispatcher, ICommandHandle* handler, Table rows) {
    if (!dispatcher) return status::kInvalidArg;
    for (const Row& r : rows)
        for (int i = 0; i < r.regs.count(); ++i)
            dispatcher->Register(r.id, r.regs.at[i].kind, handler, r.regs.at[i].extra);
    return status::S_OK_;
}

}  // namespace cmdtable
