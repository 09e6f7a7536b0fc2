#pragma once
// A small document for the property commands: two loaded molecules, one
// molecule held only in storage and a residue inside the first molecule.

#include "ModelFixture.h"

#include <QelModel/QelDataObject.h>

#include <Quorin/DocumentOperations.h>

#include <gtest/gtest.h>

namespace QelTesting {

struct CommandDocument {
    boost::shared_ptr<Quorin::ChemDoc> document = MakeDocument();
    boost::shared_ptr<QelModel::QelDataObject> dataObject = QelModel::QelDataObject::Create(Common::URI(), document, 0);
    boost::shared_ptr<AbstractModel::IAbstractModelPrivate> model = document->GetAbstractModel();
    Quorin::DataModelPropertyDatabaseV1& database = document->GetDatabase();
    Quorin::Molecule& caffeine = LoadMolecule(*document, "caffeine.mol");
    Quorin::Molecule& alanine = LoadMolecule(*document, "alanine.mol");
    Quorin::Object& residue = *caffeine.AddChild(std::make_unique<Quorin::Residue>());
    const AbstractModel::ObjectId caffeineId = IdOf(caffeine);
    const AbstractModel::ObjectId alanineId = IdOf(alanine);
    const AbstractModel::ObjectId residueId = IdOf(residue);
    const AbstractModel::ObjectId storedId = StoreNewCaffeine("stored caffeine");

    AbstractModel::ObjectId IdOf(const Quorin::Object& object) const { return document->GetObjectId(object); }

    // Loads another caffeine and moves it into storage under that label.
    AbstractModel::ObjectId StoreNewCaffeine(const std::string& label)
    {
        auto& molecule = LoadMolecule(*document, "caffeine.mol");
        molecule.SetLabel(label);
        const auto id = IdOf(molecule);
        if (!Quorin::OfflineObject(&molecule))
            throw std::runtime_error("could not store a molecule");
        return id;
    }

    // The loaded object of an identifier, or null.
    Quorin::TreeNode* Loaded(const AbstractModel::ObjectId& id) const
    {
        return dynamic_cast<Quorin::TreeNode*>(static_cast<Quorin::Object*>(database.GetOnlineObject(id, nullptr)));
    }

    // A stored property of an object, empty when it has none.
    boost::any StoredProperty(const AbstractModel::ObjectId& id, const std::wstring& name) const
    {
        const auto* stored = database.FindStored(id);
        if (!stored)
            return {};
        const auto property = stored->properties.find(name);
        return property == stored->properties.end() ? boost::any() : property->second;
    }
};

struct CommandFixture : CommandDocument, ::testing::Test {};

} // namespace QelTesting
