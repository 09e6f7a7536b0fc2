#pragma once
// A document with its model and data storage, for the property calculation:
// loaded and stored molecules, and the figures that the storage keeps.

#include "ModelFixture.h"

#include <QelModel/QelDataObject.h>

#include <Common/StringLoader.h>
#include <DataStorage/DataStorageManager.h>
#include <Quorin/DocumentOperations.h>
#include <Quorin/NativeArchive.h>

#include <GraphMol/ROMol.h>

#include <optional>

namespace QelTesting {

struct CalculationDocument {
    boost::shared_ptr<Quorin::ChemDoc> document = MakeDocument();
    boost::shared_ptr<QelModel::QelDataObject> dataObject = QelModel::QelDataObject::Create(Common::URI(), document, 0);
    boost::shared_ptr<DataStorage::IDataStorageManagerPrivate> manager =
        ModelOf(*document).GetDataStorageManagerPrivate(true);
    DataStorage::DataStorageManager& storage = dynamic_cast<DataStorage::DataStorageManager&>(*manager);
    Quorin::DataModelPropertyDatabaseV1& database = document->GetDatabase();

    // The native form of a fixture molecule, read outside any document.
    static std::string NativeForm(const std::string& fixture)
    {
        std::string failure;
        const Quorin::Molecule molecule(Quorin::ReadStructure(FixtureText(fixture), failure));
        const auto bytes = Quorin::WriteNativeObject(molecule);
        return std::string(bytes.begin(), bytes.end());
    }

    AbstractModel::ObjectId Store(const std::string& format, const std::string& bytes)
    {
        return Quorin::StoreMolecule(*document, "stored", format, BufferOf(bytes));
    }
    std::uint64_t KeyOf(const AbstractModel::ObjectId& id) { return database.FindStored(id)->databaseKey; }
    const DataStorage::StoredObject& Record(const AbstractModel::ObjectId& id) { return *database.FindStored(id); }

    // A stored figure, by the index of the framework's name.
    template <class T>
    std::optional<T> Figure(const AbstractModel::ObjectId& id, std::uint32_t nameId)
    {
        const auto* record = database.FindStored(id);
        if (!record)
            return std::nullopt;
        const auto found = record->properties.find(Common::StringLoader::Instance().GetString(nameId));
        if (found == record->properties.end() || !boost::any_cast<T>(&found->second))
            return std::nullopt;
        return boost::any_cast<T>(found->second);
    }
    std::optional<std::string> Formula(const AbstractModel::ObjectId& id) { return Figure<std::string>(id, 0x110000D); }
    std::optional<double> Weight(const AbstractModel::ObjectId& id) { return Figure<double>(id, 0x110000F); }
};

} // namespace QelTesting
