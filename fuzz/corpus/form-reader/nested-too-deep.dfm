object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
object a:TPanel
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
