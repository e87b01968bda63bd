#pragma once

#include "engine/TFunctor.h"

// Calls one member function of one object, passing the argument on.
template <class TClass>
class TSpecificFunctor : public TFunctor {
public:
    using Member = void (TClass::*)(int);

    TSpecificFunctor(TClass* object, Member member)
        : object(object)
        , member(member)
    {
    }

    void operator()(int argument) override
    {
        (object->*member)(argument);
    }

    void invoke(int argument) override
    {
        (object->*member)(argument);
    }

private:
    TClass* object;
    Member member;
};
