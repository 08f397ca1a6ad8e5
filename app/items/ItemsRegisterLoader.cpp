#include "app/items/ItemsRegisterLoader.h"

struct ItemsRegisterLoader::Shared {
    st_items_register_load block;
};

ItemsRegisterLoader::ItemsRegisterLoader(const st_items_register_load& block, std::function<void()>)
    : m_shared(std::make_shared<Shared>()) {
    m_shared->block = block;
}

ItemsRegisterLoader::~ItemsRegisterLoader() {
    Stop();
}

void ItemsRegisterLoader::Start() {}

void ItemsRegisterLoader::TakeRows(std::vector<st_items_register_row>*) {}

int ItemsRegisterLoader::Result() const {
    return QueryFailed;
}

int ItemsRegisterLoader::RecipesToRecalculate() const {
    return 0;
}

QStringList ItemsRegisterLoader::DamagedItems() const {
    return {};
}

bool ItemsRegisterLoader::Stop(int) {
    return true;
}

int ItemsRegisterLoader::RunningThreads() {
    return 0;
}

int ItemsRegisterLoader::LoadAll(const st_items_register_load&, std::vector<st_items_register_row>*, int*,
                                 QStringList*) {
    return QueryFailed;
}
