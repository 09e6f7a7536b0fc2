#pragma once
// A molecular document: a tree of objects under one tree root, with its own
// model identifier, property database and model.
//
// Stand-in decision: a document constructed without an identifier allocates
// one (never 0 or 0xFFFF, never one that a live document allocated or that a
// property database is registered under; handed out in turn, so a freed one
// comes back only after all others were tried), registers its property
// database under it and obtains its model from the registered model creator,
// which it keeps until it is destroyed. When every identifier is in use, the
// constructor throws a Common::Exception.
// The document's operations raise its model's notifications of the tree
// changes they make: an import its children added (all of one class), each
// other addition its child added, after the change; a deletion its child
// removed before the subtree is freed, while the walk below the child still
// finds it. Moving an object offline is no removal.

#include <Quorin/Command.h>
#include <Quorin/DataModelPropertyDatabaseV1.h>
#include <Quorin/DocumentSettings.h>
#include <Quorin/Object.h>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>
#include <vector>

namespace Quorin {

class ChemDoc : public boost::enable_shared_from_this<ChemDoc> {
public:
    using Options = std::uint32_t;

    // A null id allocates a fresh model identifier; otherwise the id's model
    // identifier is used.
    explicit ChemDoc(const AbstractModel::ObjectId& id = {}, Options options = 0);
    ~ChemDoc();
    ChemDoc(const ChemDoc&) = delete;
    ChemDoc& operator=(const ChemDoc&) = delete;

    AbstractModel::ModelId GetModelId() const { return modelId_; }
    // The options that the document was constructed with.
    Options GetOptions() const { return options_; }

    // The document's settings. The redraw flags ask for views to be redrawn;
    // the stand-in has no views.
    void GetOptions(DataModelOptions& options) const { options.SetValues(settings_.GetValues()); }
    void SetOptions(const DataModelOptions& options, bool /*redraw*/) { settings_.SetValues(options.GetValues()); }
    const Matrix& GetMatrix() const { return matrix_; }
    void SetMatrix(const Matrix& matrix, bool /*redraw*/) { matrix_ = matrix; }
    const TableLayout& GetTableLayout() const { return tableLayout_; }
    void SetTableLayout(const TableLayout& layout) { tableLayout_ = layout; }
    void CopyTableLayout(const ChemDoc& source) { tableLayout_ = source.tableLayout_; }
    // Whether object lies in this document's tree.
    bool Contains(const Object& object) const;
    // Removes an object with its subtree and their stored records, and tells
    // its proxy it was deleted. Each tree node of the subtree raises TreeNode
    // event 4 before anything is freed.
    void DeleteObject(Object* object);
    TreeRoot* GetTreeRoot() const { return root_.get(); }
    AbstractModel::ObjectId GetTreeRootId() const;
    // The framework identifier of one of this document's objects.
    AbstractModel::ObjectId GetObjectId(const Object& object) const;
    DataModelPropertyDatabaseV1& GetDatabase() const { return *database_; }
    const boost::shared_ptr<AbstractModel::IAbstractModelPrivate>& GetAbstractModel() const { return model_; }
    // Runs a command: false when it is not suitable or fails.
    bool ApplyCommand(Command& command);

    // Adds child below parent, one of this document's nodes, and raises the
    // model's child added.
    Object* AddChild(TreeNode& parent, std::unique_ptr<Object> child);
    // Adds children below parent, all of one class, and raises the model's
    // children added once.
    std::vector<Object*> AddChildrenOfOneClass(TreeNode& parent, std::vector<std::unique_ptr<Object>> children);

    // Test seams.
    // Lets go of the model, as when the library drops it early.
    void TestSeamReleaseModel() { model_.reset(); }
    // Refuses every command from now on.
    void TestSeamRefuseCommands(bool refuse) { refuseCommands_ = refuse; }
    // Keeps a copy of every command offered from now on, for tests to read
    // what it was given.
    void TestSeamRecordCommands(bool record) { recordCommands_ = record; }
    const std::vector<std::unique_ptr<Command>>& TestSeamOfferedCommands() const { return offeredCommands_; }

private:
    bool allocatedId_;
    AbstractModel::ModelId modelId_;
    Options options_;
    DataModelOptions settings_{AbstractModel::ObjectId()};
    Matrix matrix_ = IdentityMatrix;
    TableLayout tableLayout_;
    std::unique_ptr<DataModelPropertyDatabaseV1> database_;
    std::unique_ptr<TreeRoot> root_;
    boost::shared_ptr<AbstractModel::IAbstractModelPrivate> model_;
    bool refuseCommands_ = false;
    bool recordCommands_ = false;
    std::vector<std::unique_ptr<Command>> offeredCommands_;
};

} // namespace Quorin
