#pragma once

namespace orrin {

struct TranslationStrings;

// Everything the module tells the host goes through this interface.
class INativeInterface {
public:
    virtual ~INativeInterface() = default;

    // Tells the host that the module is ready and which texts it needs.
    virtual void OnOrrinLoaded(const TranslationStrings& strings) = 0;
};

}  // namespace orrin
