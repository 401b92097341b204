#pragma once
#include "../src/host/omath_functions.h"
#include "ref_counted.h"

namespace hostsim {

class OMathManager;

// The functions of an equation (structures and text runs whose equation it
// is), 1-based in the order they were made; Add makes one at a position of the
// equation (start == end; omath_structure_model.h, addStructure).
class OMathFunctionCollection final : public RefCounted<oldapi::VuxOMathFunctions> {
public:
    OMathFunctionCollection(OMathManager* manager, int32_t mathId);
    HRESULT get_Count(int32_t& count) override;
    HRESULT Item(int32_t index, oldapi::VuxOMathFunction** out) override;
    HRESULT Add(int32_t start, int32_t end, int32_t type, const PumpValue& count1, const PumpValue& count2,
                oldapi::VuxOMathFunction** out) override;

private:
    ~OMathFunctionCollection() override;
    QVector<int32_t> _ids() const;
    OMathManager* m_manager;
    int32_t m_math;
};

// The arguments of a delimiter or an equation array, 1-based as items;
// added and removed at an index counted from 0 as an argument's own index
// counts (a variant that becomes a 32-bit integer); the last one stays
// (fault OMath.Add, OMath.Remove).
class OMathArgCollection final : public RefCounted<oldapi::VuxOMathArgs> {
public:
    OMathArgCollection(OMathManager* manager, int32_t functionId);
    HRESULT get_Count(int32_t& count) override;
    HRESULT Item(int32_t index, oldapi::VuxOMath** out) override;
    HRESULT Add(const PumpValue& position, oldapi::VuxOMath** out) override;
    HRESULT Remove(const PumpValue& position) override;

private:
    ~OMathArgCollection() override;
    OMathManager* m_manager;
    int32_t m_function;
};

// A matrix's rows or columns, added at 1-based positions (fault OMath.Add).
class OMathMatrixLines final : public RefCounted<oldapi::VuxOMathMatRows> {
public:
    OMathMatrixLines(OMathManager* manager, int32_t functionId, bool columns);
    HRESULT get_Count(int32_t& count) override;
    HRESULT Add(const PumpValue& position, oldapi::VuxOMathMatRow** out) override;

private:
    ~OMathMatrixLines() override;
    OMathManager* m_manager;
    int32_t m_function;
    bool m_columns;
};

// One row or column of a matrix by its 1-based index; the last one stays.
class OMathMatrixLine final : public RefCounted<oldapi::VuxOMathMatRow> {
public:
    OMathMatrixLine(OMathManager* manager, int32_t functionId, bool column, int32_t index);
    HRESULT get_Index(int32_t& index) override;
    HRESULT Remove() override;

private:
    ~OMathMatrixLine() override;
    OMathManager* m_manager;
    int32_t m_function;
    bool m_column;
    int32_t m_index;
};

}  // namespace hostsim
