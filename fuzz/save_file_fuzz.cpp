// The inventory save reader on any bytes: it answers with records or a reason, never crashes,
// and what it reads is written and read back to the same records.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/core/inventory_system.h"

using game::InventorySystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    auto records = InventorySystem::from_json(text, &why);
    if (!records) {
        if (why.empty()) std::abort(); // a refusal always says why
        return 0;
    }
    const std::string written = InventorySystem::to_json(*records);
    auto back = InventorySystem::from_json(written);
    if (!back || back->size() != records->size()) std::abort();
    for (size_t i = 0; i < back->size(); ++i) {
        const auto &a = *(*records)[i], &b = *(*back)[i];
        if (a.productID != b.productID || a.productType != b.productType || a.amount != b.amount)
            std::abort();
    }
    if (InventorySystem::to_json(*back) != written) std::abort();
    return 0;
}
