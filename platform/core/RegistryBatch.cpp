/*
 * Pairs the store's BeginBatch with an EndBatch, made by Finish or else by the destructor.
 */
#include "platform/core/RegistryBatch.h"

#include "platform/core/Registry.h"

#include <string>

namespace Tarvex {

TRegistryBatch::TRegistryBatch(TRegistryStore& store)
    : m_store(store)
{
    m_store.BeginBatch();
}

TRegistryBatch::~TRegistryBatch()
{
    if (!m_open)
        return;
    std::string ignored;
    m_store.EndBatch(ignored);
}

void TRegistryBatch::Finish()
{
    // Cleared first, so the destructor does not end the batch again when this throws.
    m_open = false;
    std::string failure;
    if (!m_store.EndBatch(failure))
        throw ERegistryException(failure);
}

} // namespace Tarvex
