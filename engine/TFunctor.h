#pragma once

// A callback taking one int, for timers and buttons that call back into an
// object. Both operations make the same call.
class TFunctor {
public:
    virtual void operator()(int argument) = 0;
    virtual void invoke(int argument) = 0;
    virtual ~TFunctor() = default;
};
