#pragma once

#include "state/StoreAction.h"
#include "state/StoreServices.h"
#include "state/UndoManager.h"

#include <memory>

// The store each document keeps its state in.
using DocumentStore = Store<DocumentState, StoreAction>;

// Builds a document's store: the document-state reducer, no state (the store asks the reducer
// for the initial state at once), and the middleware in this order: logging to the services'
// log, error hand-off to their error handler, alignment-change notice (posted on their
// notification centre), undo registration with `undoManager`.
//
// The undo steps registered with `undoManager` dispatch to the store, so the store must
// outlive the undo history it fills (or the history be cleared first), as a document owning
// both ensures.
std::unique_ptr<DocumentStore> makeDocumentStore(UndoManager& undoManager, const StoreServices& services);
