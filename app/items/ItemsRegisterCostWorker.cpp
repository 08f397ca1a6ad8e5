#include "app/items/ItemsRegisterCostWorker.h"

struct ItemsRegisterCostWorker::Shared {
    QStringList codes;
    int costPrecision = 2;
};

ItemsRegisterCostWorker::ItemsRegisterCostWorker(QStringList codes, int costPrecision, std::function<void()>)
    : m_shared(std::make_shared<Shared>()) {
    m_shared->codes = std::move(codes);
    m_shared->costPrecision = costPrecision;
}

ItemsRegisterCostWorker::~ItemsRegisterCostWorker() {
    Stop();
}

void ItemsRegisterCostWorker::Start() {}

void ItemsRegisterCostWorker::TakeCosts(std::vector<Cost>*, int* handled) {
    if (handled != nullptr)
        *handled = 0;
}

bool ItemsRegisterCostWorker::IsFinished() const {
    return true;
}

bool ItemsRegisterCostWorker::Stop(int) {
    return true;
}
