#pragma once
// The component interfaces that a model hands out. Each is defined in full by
// the header of its own name once the module implements it.

namespace AbstractModel {
class IObject;
class IObjectFactory;
class IObjectSalvager;
class IPropertyDictionary;
class IExternalTableController;
class ITabularModel;
class IHierarchicalModel;
} // namespace AbstractModel
