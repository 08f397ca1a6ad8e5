#include "app/items/ItemsRegisterQuery.h"

QByteArray ItemsRegisterQuery::Build(const ItemsRegisterQueryInput&) {
    return {};
}

QByteArray ItemsRegisterQuery::BuildFirstRows(const ItemsRegisterQueryInput&, int) {
    return {};
}
