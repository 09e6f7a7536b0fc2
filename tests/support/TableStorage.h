#pragma once
// A document whose model's data storage holds external tables, read back as
// comma-separated text.

#include "ModelFixture.h"

#include <AbstractModel/IExternalTableController.h>
#include <DataStorage/DataStorageManager.h>
#include <DataStorage/DataTableExporters.h>

#include <boost/make_shared.hpp>

#include <sstream>

namespace QelTesting {

struct TableStorageFixture {
    explicit TableStorageFixture(boost::shared_ptr<Quorin::ChemDoc> storageDocument = MakeDocument())
        : document(std::move(storageDocument)),
          model(ModelOf(*document)),
          manager(dynamic_cast<DataStorage::DataStorageManager&>(*model.GetDataStorageManagerPrivate(true))),
          serializer(dynamic_cast<DataStorage::DataStorageSerializer&>(*manager.GetSerializer())),
          controller(model.GetExternalTableController(true))
    {
    }

    // The table of the key as the data storage exports it; empty when unknown.
    std::string Csv(unsigned short key) const
    {
        std::ostringstream text;
        serializer.GetExternalTableManager()->ExportTable(serializer.GetDatabaseConnection(0), key,
                                                          boost::make_shared<DataStorage::DataTableCsvExporter>(text));
        return text.str();
    }

    // Adds columns and rows to a table through the controller.
    void Fill(AbstractModel::TableIdentifier table, std::vector<std::wstring> columns,
              std::vector<std::deque<boost::any>> rows)
    {
        controller->AddColumnsToTable(table, boost::make_shared<std::vector<std::wstring>>(std::move(columns)));
        controller->AddRowsToTable(table, boost::make_shared<std::vector<std::deque<boost::any>>>(std::move(rows)));
    }

    boost::shared_ptr<Quorin::ChemDoc> document;
    AbstractModel::IAbstractModelPrivate& model;
    DataStorage::DataStorageManager& manager;
    DataStorage::DataStorageSerializer& serializer;
    boost::shared_ptr<AbstractModel::IExternalTableController> controller;
};

} // namespace QelTesting
