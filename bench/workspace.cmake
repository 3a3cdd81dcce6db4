# A refresh of the workspace tree with 20,000 files in 400 open folders,
# beside a plain QDir walk into a plain QTreeWidget.
te2_add_bench(workspace_tree_bench SOURCES WorkspaceTreeBenchmark.cpp LIBS Qt6::Test)
