// A source of the scratch tree: only its place in the folders matters.
