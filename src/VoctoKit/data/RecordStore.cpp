#include "VoctoKit/data/RecordStore.h"

#include <QScopedValueRollback>

namespace vocto {

void RecordStore::transaction(const std::function<void()>& work)
{
    if (!m_inTransaction)
        m_hasChanges = false;
    {
        const QScopedValueRollback inTransaction(m_inTransaction, true);
        m_modelContext.transaction(work);
    }
    if (!m_inTransaction && m_hasChanges) {
        ++m_revision;
        Q_EMIT changed();
    }
}

} // namespace vocto
