#pragma once

// One callable out of several lambdas, for visiting a variant case by case.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;
