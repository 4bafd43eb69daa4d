-- Marks the file as a Stylano 6 database ("SL6D") in layout version 2;
-- the program refuses SQLite files that carry another mark.
PRAGMA application_id = 1397503556;
PRAGMA user_version = 2;
