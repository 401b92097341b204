// The stroke-modelling library the ink tool loads at run time, as both sides
// see it: its two entry points and the model object they hand out.
#pragma once
#include <cstdint>
#include <vector>

namespace inkmodel {

// One input or result point; pressure 0..1.
struct Point {
    double x = 0.0, y = 0.0, pressure = 0.0;
};

// What a model is configured with for a new stroke.
struct Config {
    float brushSize = 0.0f;
    int32_t value = 0;
    bool flag = false;
};

// Phases of an input point.
enum Phase : int32_t { kFirst = 0, kMove = 1, kLast = 2 };

class Model {
public:
    virtual ~Model() = default;
    // Resets the model for a new stroke.
    virtual int32_t configure(const Config* config) = 0;
    virtual int32_t addInput(const Point* input, int32_t phase) = 0;
    // Appends the points made since the last call.
    virtual int32_t results(std::vector<Point>* out) = 0;
};

// The entry points, by name.
constexpr const char* kGetStrokeModel = "GetStrokeModel";
constexpr const char* kTerminateStrokeModel = "TerminateStrokeModel";
// GetStrokeModel(slot) -> the model (null: none); TerminateStrokeModel(slot), the slot already cleared.
using GetStrokeModelFn = Model* (*)(Model** slot);
using TerminateStrokeModelFn = void (*)(Model** slot);

}  // namespace inkmodel
