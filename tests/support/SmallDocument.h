#pragma once
// A small attached document for the tabular model's tests: two molecules, the
// first with a conformation and a residue, and one stored molecule.

#include "ModelFixture.h"

#include <QelModel/QelDataObject.h>
#include <Quorin/ChemDoc.h>
#include <Quorin/Molecule.h>

#include <memory>

namespace QelTesting {

struct SmallDocument {
    using ObjectId = AbstractModel::ObjectId;

    boost::shared_ptr<Quorin::ChemDoc> document = MakeDocument();
    Quorin::Molecule& firstMolecule = LoadMolecule(*document, "caffeine.mol");
    Quorin::Molecule& secondMolecule = LoadMolecule(*document, "alanine.mol");
    Quorin::Object& conformationObject = *firstMolecule.AddChild(std::make_unique<Quorin::Conformation>());
    Quorin::Object& residueObject = *firstMolecule.AddChild(std::make_unique<Quorin::Residue>());

    ObjectId root = document->GetTreeRootId();
    ObjectId molecule1 = document->GetObjectId(firstMolecule);
    ObjectId molecule2 = document->GetObjectId(secondMolecule);
    ObjectId conformation = document->GetObjectId(conformationObject);
    ObjectId residue = document->GetObjectId(residueObject);
    ObjectId stored = document->GetDatabase().CreateObjectAsDefaultNew(nullptr, Quorin::Molecule::classType, true);

    boost::shared_ptr<AbstractModel::IAbstractModelPrivate> model = document->GetAbstractModel();
    // The model has a root only while a document object is attached.
    boost::shared_ptr<QelModel::QelDataObject> dataObject;

    void Attach() { dataObject = QelModel::QelDataObject::Create(Common::URI(), document, 0); }
};

} // namespace QelTesting
