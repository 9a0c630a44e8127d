// Shop goods: the catalogue entry (Product) and the saved stock record
// (ProductData). A product's identity is the pair productID and productType.
#pragma once
#include <memory>
#include <string>

namespace game {

struct ProductData {
    int productID = 0;
    int productType = 0;
    int amount = 0;

    bool same_identity(const ProductData& o) const {
        return productID == o.productID && productType == o.productType;
    }
};

// An authored catalogue entry. `data` is shared: a product added to the stock
// for the first time puts this very record into the inventory list.
struct Product {
    std::shared_ptr<ProductData> data = std::make_shared<ProductData>();
    std::string productName;
    std::string productIcon; // name of the market's icon picture
    int price = 0;
};

using ProductPtr = std::shared_ptr<Product>;
using ProductDataPtr = std::shared_ptr<ProductData>;

} // namespace game
